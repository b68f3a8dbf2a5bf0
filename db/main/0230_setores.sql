-- Sectors of a department: the department's code followed by three digits. Every
-- employee belongs to one sector (FUNCIONARIOS.SETOR). Sectors are never deleted,
-- only made inactive (STATUS 1). IMPRIM 0 = selected for printing and payroll
-- lists.
CREATE TABLE SETORES (
    CODIGO        VARCHAR(9) NOT NULL,
    EMPRESA       INTEGER DEFAULT 1 NOT NULL,
    CODDEP        VARCHAR(6),
    CODSEC        VARCHAR(3),
    NOMESETOR     VARCHAR(50),
    ORCAMENTO     NUMERIC(18,4) DEFAULT 0,
    NRFUNC        INTEGER DEFAULT 0,
    IMPRIM        SMALLINT DEFAULT 0,
    CODDOS        VARCHAR(4),
    CLASSE        CHAR(1),
    STATUS        SMALLINT DEFAULT 0,
    DATABAIXA     DATE,
    ORGAO_SIGA    VARCHAR(3),
    CLASSE_SIGA   VARCHAR(10),
    LOTE          INTEGER DEFAULT 0,
    COD_CONTABIL  VARCHAR(20),
    CONTA_DEB     INTEGER DEFAULT 0,
    CONSTRAINT PK_SETORES PRIMARY KEY (CODIGO, EMPRESA)
);

CREATE INDEX IDX_SETORES_DEP ON SETORES (EMPRESA, CODDEP);
CREATE INDEX IDX_SETORES_CONTA_DEB ON SETORES (CONTA_DEB);
