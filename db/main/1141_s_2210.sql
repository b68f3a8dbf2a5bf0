-- The work-accident records (CAT, event S-2210) of an employee: the accident, the
-- place, the injury, the medical attention and the send situation. CODIGO is given by
-- the database.
-- Created only when missing, so the screens that own the table can describe it in full.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'S_2210')) THEN
    BEGIN
        EXECUTE STATEMENT 'CREATE TABLE S_2210 (
    CODIGO           INTEGER NOT NULL,
    MATFUN           INTEGER,
    DATA_ACIDENTE    DATE,
    TIPO_ACIDENTE    CHAR(4),
    HORA_ACIDENTE    TIME,
    ANTES_ACIDENTE   TIME,
    TIPO_CAT         CHAR(1),
    OBITO            CHAR(1),
    DATA_OBITO       DATE,
    COMUNIC_AP       CHAR(1),
    COD_ACIDENTE     VARCHAR(9),
    EMITIDA_POR      CHAR(1),
    LOCAL_ACIDENTE   CHAR(1),
    DESC_LOCAL       VARCHAR(200),
    COD_LOCAL        VARCHAR(30),
    TIPO_LOG         VARCHAR(4),
    LOGRADOURO       VARCHAR(100),
    NUMERO           VARCHAR(10),
    COMPLEMENTO      VARCHAR(30),
    BAIRRO           VARCHAR(60),
    CEP_LOCAL        VARCHAR(8),
    COD_IBGE         VARCHAR(7),
    UF_LOCAL         CHAR(2),
    PAIS_LOCAL       CHAR(3),
    CEP_EXTERIOR     VARCHAR(12),
    TIPO_INSC        CHAR(1),
    INSCRICAO        VARCHAR(14),
    COD_PARTE        VARCHAR(9),
    PARTE_ATINGIDA   CHAR(1),
    AGENTE_CAUSADOR  VARCHAR(9),
    CNES             VARCHAR(7),
    DATA_ATEND       DATE,
    HORA_ATEND       TIME,
    INDIC_INTERN     CHAR(1),
    DURACAO          INTEGER,
    IND_AFAST        CHAR(1),
    COD_LESAO        VARCHAR(9),
    DESC_LESAO       VARCHAR(200),
    DIAGNOSTICO      VARCHAR(100),
    COD_CID          VARCHAR(4),
    OBS_MEDICO       BLOB SUB_TYPE TEXT,
    COD_MEDICO       INTEGER,
    RECIBO_CAT       VARCHAR(40),
    PROTOCOLO        VARCHAR(30),
    RECIBO           VARCHAR(30),
    SIT_ES           CHAR(1) DEFAULT ''0'',
    OBS_CAT          BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_S_2210 PRIMARY KEY (CODIGO)
)';
        EXECUTE STATEMENT 'CREATE INDEX IDX_S_2210_MATFUN ON S_2210 (MATFUN)';
        EXECUTE STATEMENT 'CREATE SEQUENCE GEN_S_2210';
        EXECUTE STATEMENT 'CREATE TRIGGER S_2210_BI FOR S_2210 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = NEXT VALUE FOR GEN_S_2210; END';
    END
END^
SET TERM ; ^
