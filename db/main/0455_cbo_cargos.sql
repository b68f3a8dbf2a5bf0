-- The CBO occupations (six digits) of a family, with their detailed description and
-- the five-character code the SEFIP uses.
CREATE TABLE CBO_CARGOS (
    CODIGO      CHAR(6) NOT NULL,
    GRUPO1      VARCHAR(1),
    GRUPO2      VARCHAR(2),
    GRUPO3      VARCHAR(3),
    GRUPO4      VARCHAR(4),
    DESCRICAO   VARCHAR(100),
    DETALHE     BLOB SUB_TYPE TEXT,
    CBOSEFIP    VARCHAR(5),
    CONSTRAINT PK_CBO_CARGOS PRIMARY KEY (CODIGO)
);

CREATE INDEX IDX_CBO_CARGOS_GRUPO4 ON CBO_CARGOS (GRUPO4);
