-- Legal natures (four-digit code) with the nature the DIRF declares them under.
CREATE TABLE TAB_NATUREZA (
    CODIGO      CHAR(4) NOT NULL,
    DESCRICAO   VARCHAR(80),
    CODDIRF     CHAR(1),
    CONSTRAINT PK_TAB_NATUREZA PRIMARY KEY (CODIGO)
);
