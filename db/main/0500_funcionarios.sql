-- Employee registration: one row per employment link of a person in a company.
-- CODIGO is the employee code (MATFUN in every other table); a person with more
-- than one link has one row per link with the same CPF, numbered by SEQCPF.
-- CODAFT: 0 active, 1 to 99 terminated, above 100 on leave or on vacation.
-- New codes are the greatest CODIGO plus one, read by the program at insert time.
CREATE TABLE FUNCIONARIOS (
    CODIGO          INTEGER NOT NULL,
    EMP             INTEGER DEFAULT 1 NOT NULL,
    SEQCPF          INTEGER DEFAULT 1,

    -- identification
    NOME            VARCHAR(50),
    ENDERECO        VARCHAR(50),
    ES2200_62       VARCHAR(4),
    NUMERO          VARCHAR(10),
    COMPLEMENTO     VARCHAR(30),
    BAIRRO          VARCHAR(40),
    NUMCEP          VARCHAR(8),
    NOMCID          VARCHAR(40),
    UF              VARCHAR(2) DEFAULT 'BA',
    DNASCTO         DATE,
    FONE            VARCHAR(11),
    CELULAR         VARCHAR(11),
    SEXO            INTEGER DEFAULT 0,
    ESTCIV          INTEGER DEFAULT 1,
    GRAU            VARCHAR(2),
    NACIONALIDADE   VARCHAR(3) DEFAULT '105',
    ES2200_27       VARCHAR(3) DEFAULT '105',
    ANOCHEG         VARCHAR(4),
    ES2200_25       VARCHAR(7),
    UFNAT           VARCHAR(2),
    CONJUGE         VARCHAR(60),
    PAI             VARCHAR(60),
    MAE             VARCHAR(60),
    RACA            INTEGER,
    TIPODEFIC       INTEGER DEFAULT 0,
    DEFICIENTE      CHAR(1),
    ES2200_108      VARCHAR(30),
    EMAIL           VARCHAR(80),
    CCHEQUE_EMAIL   INTEGER DEFAULT 1,
    CPF             VARCHAR(11),
    LOCAL_FOTO      VARCHAR(255),

    -- employment
    ADMISSAO        DATE,
    DESLIG          DATE,
    CODAFT          INTEGER DEFAULT 0,
    SETOR           VARCHAR(9),
    HORARIO         INTEGER,
    JORNADA         INTEGER DEFAULT 220,
    CODCON          INTEGER DEFAULT 1,
    TIPOADMISSAO    INTEGER DEFAULT 1,
    TIPCON          INTEGER DEFAULT 0,
    PAGDEC          CHAR(1) DEFAULT 'N',
    PROLABORE       CHAR(3) DEFAULT '101',
    CESTA           INTEGER DEFAULT 0,
    CSINDICAL       INTEGER DEFAULT 0,
    PGDSR           INTEGER,
    DESC_IR         CHAR(1) DEFAULT 'S',
    MES_CONV        VARCHAR(2),
    CNPJSIND        VARCHAR(14),
    SINDICALIZADO   CHAR(1),
    CODSIN          INTEGER,
    INCSIN          CHAR(1),
    MENSIN          NUMERIC(18,4) DEFAULT 0,
    FUNCAO          VARCHAR(10),
    NIVSAL          INTEGER DEFAULT 1,
    TIPO_SALARIO    INTEGER DEFAULT 1,
    REGIME          INTEGER,
    DATALT          DATE,
    TEMPOSER        NUMERIC(18,4) DEFAULT 0,
    PERCTEMSERV     NUMERIC(18,4),
    INTERV          INTEGER,
    VENCATS         DATE,
    INCTEMPOSER     SMALLINT,
    SALARIO         NUMERIC(18,4) DEFAULT 0,
    FIXOS           NUMERIC(18,4) DEFAULT 0,
    SALTOTAL        NUMERIC(18,4) DEFAULT 0,
    SALCONT         NUMERIC(18,4),
    CBOSEFIP        VARCHAR(7),
    CARTAO          INTEGER,
    SOCIO           INTEGER,

    -- salary account
    BCOSAL          VARCHAR(3),
    AGESAL          VARCHAR(5),
    DVAGESAL        VARCHAR(1),
    CTASAL          VARCHAR(14),
    DIGCTA          VARCHAR(1),
    TIPOCTADEP      VARCHAR(4),
    LOTE_PAGTO      INTEGER DEFAULT 0,

    -- RAIS
    RAIS_VINC       INTEGER,
    RAIS_GRAVIDA    CHAR(1),
    RAIS_PARCIAL    CHAR(1),
    RAIS_TELETRAB   CHAR(1),
    RAIS_INTERMIT   CHAR(1),

    -- benefits
    DIASALIM        INTEGER DEFAULT 0,
    VTRANSP         INTEGER DEFAULT 0,
    DIASVT          INTEGER DEFAULT 0,
    CUSTOVT         NUMERIC(18,4) DEFAULT 0,
    CARTAOVT        VARCHAR(20),
    PLANO_SAUDE     INTEGER,
    VALOR_PLANO     NUMERIC(18,4) DEFAULT 0,
    RDE_PLANO       CHAR(3),
    PREV_COMP       INTEGER DEFAULT 0,

    -- payroll-loan limits
    PERCEN_EMP      NUMERIC(18,4) DEFAULT 0,
    MES_EMP         VARCHAR(6),
    BASE_EMP        CHAR(1),
    LIMITE_EMP      NUMERIC(18,4) DEFAULT 0,

    -- documents, FGTS and SEFIP
    RG              VARCHAR(15),
    DATAEMI         DATE,
    ORGEMI          VARCHAR(10),
    CTPS            VARCHAR(11),
    SERIE           VARCHAR(5),
    UFCTPS          VARCHAR(2),
    HAPPROF         VARCHAR(20),
    TITTULO         VARCHAR(13),
    ZONA            VARCHAR(4),
    SECCAO          VARCHAR(4),
    PIS             VARCHAR(15),
    DATACAD         DATE,
    DATAFGTS        DATE,
    CTAFGTS         VARCHAR(14),
    RECFGTS         INTEGER DEFAULT 0,
    PERFGTS         NUMERIC(18,4),
    CODCAT          VARCHAR(2),
    CODOCO          VARCHAR(2) DEFAULT '01',
    CODCEI          INTEGER,
    INSSDESC        NUMERIC(18,4) DEFAULT 0,
    INSSPG_VALIDADE VARCHAR(6),

    -- dependants (DEPSF and DEPEND_PLANO are kept by the dependants' trigger)
    DEPSF           INTEGER DEFAULT 0,
    DEPIR           INTEGER DEFAULT 0,
    AUX_CRECHE      INTEGER DEFAULT 0,
    DEPEND_PLANO    INTEGER DEFAULT 0,

    -- vacation
    VENCFER         DATE,
    FERIASPARA      DATE,

    -- public bodies: SIGA, SIOPE, MANAD
    TIPO_CARGO      INTEGER DEFAULT 0,
    TIPO_SIGA       INTEGER DEFAULT 0,
    SIGA_CLASSE     VARCHAR(1) DEFAULT '0',
    SIGA_TMP        VARCHAR(10),
    ORGAO_SIGA      VARCHAR(3),
    SIOPE_TPCAT     INTEGER DEFAULT 0,
    SIOPE_CAT       INTEGER DEFAULT 0,
    SIOPE_LOC       INTEGER DEFAULT 0,
    MANAD           CHAR(1),
    VIN_MANAD       CHAR(1),
    TIPATO_MANAD    CHAR(1),
    NUMATO_MANAD    INTEGER,
    DATATO_MANAD    DATE,

    -- contract run, pay-slip authorisation, eSocial state
    IMPRIM          CHAR(1),
    CONTRATO        VARCHAR(15),
    PAG_AUT         CHAR(1) DEFAULT 'N',
    SIT_ES          CHAR(1),

    -- eSocial admission data (S-2200): the number is the field of the layout
    ES2200_21       CHAR(1),
    ES2200_22       VARCHAR(70),
    ES2200_37       VARCHAR(14),
    ES2200_38       VARCHAR(20),
    ES2200_39       DATE,
    ES2200_45       VARCHAR(14),
    ES2200_46       VARCHAR(20),
    ES2200_47       DATE,
    ES2200_49       VARCHAR(14),
    ES2200_50       VARCHAR(20),
    ES2200_51       DATE,
    ES2200_52       DATE,
    ES2200_54       VARCHAR(12),
    ES2200_55       DATE,
    ES2200_56       VARCHAR(2),
    ES2200_57       DATE,
    ES2200_58       DATE,
    ES2200_59       VARCHAR(2),
    ES2200_71       VARCHAR(3),
    ES2200_72       VARCHAR(80),
    ES2200_73       VARCHAR(10),
    ES2200_74       VARCHAR(30),
    ES2200_75       VARCHAR(60),
    ES2200_76       VARCHAR(50),
    ES2200_79       DATE,
    ES2200_80       VARCHAR(2),
    ES2200_81       CHAR(1),
    ES2200_82       CHAR(1),
    ES2200_84       CHAR(1),
    ES2200_85       CHAR(1),
    ES2200_86       CHAR(1),
    ES2200_87       CHAR(1),
    ES2200_88       CHAR(1),
    ES2200_89       CHAR(1),
    ES2200_90       CHAR(1),
    ES2200_91       VARCHAR(1000),
    ES2200_101      CHAR(1),
    ES2200_109      CHAR(1),
    ES2200_110      CHAR(1),
    ES2200_111      VARCHAR(40),
    ES2200_112      CHAR(1),
    ES2200_116      CHAR(1),
    ES2200_117      CHAR(1),
    ES2200_118      CHAR(1),
    ES2200_119      CHAR(1),
    ES2200_126      CHAR(1),
    ES2200_127      VARCHAR(1000),
    ES2200_128      VARCHAR(40),
    ES2200_130      CHAR(1),
    ES2200_131      VARCHAR(15),
    ES2200_133      CHAR(1),
    ES2200_134      VARCHAR(15),
    ES2200_136      VARCHAR(60),
    ES2200_141      CHAR(1),
    ES2200_142      CHAR(2),
    ES2200_143      DATE,
    ES2200_144      DATE,
    ES2200_145      DATE,
    ES2200_146      VARCHAR(40),
    ES2200_148      VARCHAR(30),
    ES2200_150      VARCHAR(30),
    ES2200_151      VARCHAR(30),
    ES2200_152      VARCHAR(3),
    ES2200_153      VARCHAR(30),
    ES2200_154      DATE,
    ES2200_156      NUMERIC(18,4) DEFAULT 0,
    ES2200_157      CHAR(1),
    ES2200_158      VARCHAR(1000),
    ES2200_160      CHAR(1),
    ES2200_161      DATE,
    ES2200_162      CHAR(1),
    ES2200_165      CHAR(1),
    ES2200_166      VARCHAR(15),
    ES2200_167      VARCHAR(80),
    ES2200_178      INTEGER,
    ES2200_179      CHAR(1),
    ES2200_180      VARCHAR(100),
    ES2200_181      CHAR(1),
    ES2200_190      VARCHAR(200),
    ES2200_201      DATE,
    ES2200_202      VARCHAR(2),
    ES2200_204      DATE,
    ES1200_47       INTEGER,
    ES1200_70       CHAR(1),

    CONSTRAINT PK_FUNCIONARIOS PRIMARY KEY (CODIGO, EMP)
);

CREATE INDEX IDX_FUNCIONARIOS_NOME ON FUNCIONARIOS (EMP, NOME);
CREATE INDEX IDX_FUNCIONARIOS_CPF ON FUNCIONARIOS (CPF);
CREATE INDEX IDX_FUNCIONARIOS_PIS ON FUNCIONARIOS (PIS);
CREATE INDEX IDX_FUNCIONARIOS_SETOR ON FUNCIONARIOS (EMP, SETOR);

-- Rows written with explicit empties keep the values the columns default to.
SET TERM ^ ;
CREATE TRIGGER FUNCIONARIOS_BI FOR FUNCIONARIOS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    NEW.EMP = COALESCE(NEW.EMP, 1);
    NEW.SEQCPF = COALESCE(NEW.SEQCPF, 1);
    NEW.CODAFT = COALESCE(NEW.CODAFT, 0);
    NEW.SALARIO = COALESCE(NEW.SALARIO, 0);
    NEW.FIXOS = COALESCE(NEW.FIXOS, 0);
    NEW.SALTOTAL = COALESCE(NEW.SALTOTAL, 0);
    NEW.INSSDESC = COALESCE(NEW.INSSDESC, 0);
    NEW.VALOR_PLANO = COALESCE(NEW.VALOR_PLANO, 0);
    NEW.LIMITE_EMP = COALESCE(NEW.LIMITE_EMP, 0);
    NEW.ES2200_156 = COALESCE(NEW.ES2200_156, 0);
    NEW.DEPSF = COALESCE(NEW.DEPSF, 0);
    NEW.DEPIR = COALESCE(NEW.DEPIR, 0);
    NEW.AUX_CRECHE = COALESCE(NEW.AUX_CRECHE, 0);
    NEW.DEPEND_PLANO = COALESCE(NEW.DEPEND_PLANO, 0);
END^
SET TERM ; ^
