-- Auxiliary reference database. Its reference tables (CNAE and others) are
-- added by the scripts that follow this one.
CREATE TABLE VERSAO_OUT (
    CODIGO  INTEGER NOT NULL,
    DATA    DATE,
    CONSTRAINT PK_VERSAO_OUT PRIMARY KEY (CODIGO)
);
