-- Help topics; the caption prefix of the help-topic browser selects one by CODIGO.
CREATE TABLE AJUDA_TOPICOS (
    CODIGO      INTEGER NOT NULL,
    DESCRICAO   CHAR(80),
    GRUPO       INTEGER,
    CONSTRAINT PK_AJUDA_TOPICOS PRIMARY KEY (CODIGO)
);
