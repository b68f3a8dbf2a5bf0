-- Occupations of the CBO classification offered for jobs (CARGOSSALARIOS.CODCBO):
-- the six-digit code, its place in the four-level tree, the description and the
-- code the SEFIP file uses.
CREATE TABLE CBO_CARGOS (
    CODIGO      CHAR(6) NOT NULL,
    GRUPO1      VARCHAR(10),
    GRUPO2      VARCHAR(10),
    GRUPO3      VARCHAR(10),
    GRUPO4      VARCHAR(10),
    DESCRICAO   VARCHAR(100),
    DETALHE     BLOB SUB_TYPE TEXT,
    CBOSEFIP    VARCHAR(5),
    CONSTRAINT PK_CBO_CARGOS PRIMARY KEY (CODIGO)
);

CREATE INDEX IDX_CBO_CARGOS_GRUPO4 ON CBO_CARGOS (GRUPO4);
