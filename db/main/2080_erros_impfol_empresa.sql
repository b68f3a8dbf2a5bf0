-- The differences of an import from another payroll system belong to the company that
-- imported: the same month of two companies keeps two lists, each shown only to its
-- company. Rows written before the column existed get the company when it is certain
-- (a single company in the database, or the only company holding an employee of the
-- row's code); the others stay empty and are shown to every company, as before. Only
-- rows still empty are touched, so running this again changes nothing.
ALTER TABLE ERROS_IMPFOL ADD EMPRESA INTEGER;

CREATE INDEX IDX_ERROS_IMPFOL_EMPMES ON ERROS_IMPFOL (EMPRESA, MESANO);

UPDATE ERROS_IMPFOL E SET E.EMPRESA = (SELECT MIN(F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = E.MATFUN)
WHERE E.EMPRESA IS NULL AND E.MATFUN > 0
  AND (SELECT COUNT(DISTINCT F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = E.MATFUN) = 1;

UPDATE ERROS_IMPFOL E SET E.EMPRESA = (SELECT MIN(CODIGO) FROM EMPRESA)
WHERE E.EMPRESA IS NULL AND (SELECT COUNT(*) FROM EMPRESA) = 1;
