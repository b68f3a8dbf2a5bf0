-- The employee's other employment links belong to one company's employee: an
-- employee code is unique only within a company. Links written before the column
-- existed get the company when exactly one company has an employee of that code;
-- a link whose code several companies share stays without one (it cannot be told
-- apart) and is shown and counted for each until a clerk saves it from a company's
-- record, which then gives it that company.
ALTER TABLE FUNCIONARIOS_VINC ADD EMPRESA INTEGER;

UPDATE FUNCIONARIOS_VINC V
   SET V.EMPRESA = (SELECT MIN(F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = V.MATFUN)
 WHERE V.EMPRESA IS NULL
   AND (SELECT COUNT(DISTINCT F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = V.MATFUN) = 1;

CREATE INDEX IDX_FUNCIONARIOS_VINC_EMP ON FUNCIONARIOS_VINC (EMPRESA, MATFUN);

-- A link inserted without its company (an import, an older workstation) takes it the
-- same way, when the code names one company's employee only.
SET TERM ^ ;
CREATE TRIGGER FUNCIONARIOS_VINC_EMPRESA FOR FUNCIONARIOS_VINC
ACTIVE BEFORE INSERT POSITION 1
AS
BEGIN
    IF (NEW.EMPRESA IS NULL) THEN
        IF ((SELECT COUNT(DISTINCT F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = NEW.MATFUN) = 1) THEN
            NEW.EMPRESA = (SELECT MIN(F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = NEW.MATFUN);
END^
SET TERM ; ^
