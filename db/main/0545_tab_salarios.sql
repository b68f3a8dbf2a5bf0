-- Salary by period (employees with TIPO_SALARIO 7): one row per period of an
-- employee, from DATA_INI to DATA_FIM, with the salary (VALOR) and the reason of
-- the change. The month's salary is the one row covering the whole month. The key
-- is assigned by the database.
CREATE TABLE TAB_SALARIOS (
    CODIGO      INTEGER NOT NULL,
    MATFUN      INTEGER,
    DATA_INI    DATE,
    DATA_FIM    DATE,
    MOTIVO      VARCHAR(50),
    VALOR       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_TAB_SALARIOS PRIMARY KEY (CODIGO)
);

CREATE INDEX IDX_TAB_SALARIOS_MATFUN ON TAB_SALARIOS (MATFUN, DATA_INI);

CREATE GENERATOR GEN_TAB_SALARIOS;

SET TERM ^ ;
CREATE TRIGGER TAB_SALARIOS_BI FOR TAB_SALARIOS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = GEN_ID(GEN_TAB_SALARIOS, 1);
END^
SET TERM ; ^
