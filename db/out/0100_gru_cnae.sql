-- CNAE groups (divisions): the two-digit code that begins every CNAE code.
CREATE TABLE GRU_CNAE (
    CODIGO      CHAR(2) NOT NULL,
    DESCRICAO   VARCHAR(80),
    CONSTRAINT PK_GRU_CNAE PRIMARY KEY (CODIGO)
);
