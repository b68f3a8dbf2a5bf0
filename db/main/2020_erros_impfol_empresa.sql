-- The company of each difference of a payroll imported from another system: an employee
-- code is unique only within its company, so a company's import lists only its own rows.
-- Rows written before this column take the company of the employee of their code when a
-- single company has one; the others stay without a company.
ALTER TABLE ERROS_IMPFOL ADD EMPRESA INTEGER;

UPDATE ERROS_IMPFOL E SET E.EMPRESA = (SELECT MIN(F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = E.MATFUN)
WHERE E.EMPRESA IS NULL AND E.MATFUN > 0
  AND (SELECT COUNT(DISTINCT F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = E.MATFUN) = 1;

CREATE INDEX IDX_ERROS_IMPFOL_EMP_MES ON ERROS_IMPFOL (EMPRESA, MESANO);


-- A database of a single company: every row is that company's.
UPDATE ERROS_IMPFOL E SET E.EMPRESA = (SELECT MIN(CODIGO) FROM EMPRESA)
WHERE E.EMPRESA IS NULL AND (SELECT COUNT(*) FROM EMPRESA) = 1;
