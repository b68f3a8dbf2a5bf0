-- Groups of the help topics (read by the help-topic browser).
CREATE TABLE AJUDA_GRUPO (
    CODIGO      INTEGER NOT NULL,
    DESCRICAO   CHAR(60),
    CONSTRAINT PK_AJUDA_GRUPO PRIMARY KEY (CODIGO)
);
