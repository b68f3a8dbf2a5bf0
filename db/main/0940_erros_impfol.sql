-- Differences and errors found while comparing or importing a payroll of another
-- system: one row per employee, month and pay-item code, with this system's value
-- (NOSSO_VAL), the other system's (VALOR_OUT) and the difference, or the other
-- system's code (COD_OUT) and an observation when an import could not place an
-- item. The key is assigned by the database.
CREATE TABLE ERROS_IMPFOL (
    CODIGO      INTEGER NOT NULL,
    MATFUN      INTEGER,
    MESANO      CHAR(6),
    OBSERVACAO  VARCHAR(200),
    COD_OUT     VARCHAR(20),
    CODRDE      CHAR(3),
    NOSSO_VAL   NUMERIC(18,4) DEFAULT 0,
    VALOR_OUT   NUMERIC(18,4) DEFAULT 0,
    DIFERENCA   NUMERIC(18,4) DEFAULT 0,
    CONSTRAINT PK_ERROS_IMPFOL PRIMARY KEY (CODIGO)
);

CREATE INDEX IDX_ERROS_IMPFOL_FUNC ON ERROS_IMPFOL (MATFUN, MESANO);

CREATE GENERATOR GEN_ERROS_IMPFOL;

SET TERM ^ ;
CREATE TRIGGER ERROS_IMPFOL_BI FOR ERROS_IMPFOL
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = GEN_ID(GEN_ERROS_IMPFOL, 1);
END^
SET TERM ; ^
