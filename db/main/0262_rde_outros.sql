-- Pay-item codes of another payroll system and the code of ours each one is
-- paired with (NOSSOCOD, empty while unpaired). TIPORDE "P" earning, "D"
-- deduction; TIPO_FIXO "V" value, "P" percentage; INCIDE "S" monthly salary,
-- "M" minimum wage, "D" depends. The key is assigned by the database.
CREATE TABLE RDE_OUTROS (
    CODIGO       INTEGER NOT NULL,
    COD_OUTRO    INTEGER,
    DESCRICAO    VARCHAR(60),
    NOSSOCOD     VARCHAR(3),
    NOSSADESC    VARCHAR(40),
    EMPRESA      INTEGER,
    TIPO         CHAR(1),
    TIPORDE      CHAR(1),
    TIPO_FIXO    CHAR(1),
    INCIDE       CHAR(1),
    COD_ESOCIAL  VARCHAR(30),
    ID_ESOCIAL   VARCHAR(8),
    IDE_ES       VARCHAR(30),
    CONSTRAINT PK_RDE_OUTROS PRIMARY KEY (CODIGO)
);

CREATE GENERATOR GEN_RDE_OUTROS;

SET TERM ^ ;
CREATE TRIGGER RDE_OUTROS_BI FOR RDE_OUTROS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = GEN_ID(GEN_RDE_OUTROS, 1);
END^
SET TERM ; ^
