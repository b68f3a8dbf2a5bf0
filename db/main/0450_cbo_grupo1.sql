-- The CBO occupation classification, first level (great groups, one digit).
CREATE TABLE CBO_GRUPO1 (
    CODIGO      VARCHAR(1) NOT NULL,
    DESCRICAO   VARCHAR(100),
    CONSTRAINT PK_CBO_GRUPO1 PRIMARY KEY (CODIGO)
);
