-- An employee's salary periods belong to the employee of one company: an employee code
-- is unique only within its company. Rows made before this column take the company of
-- the employee of their code (the first company that has him), or 1.
ALTER TABLE TAB_SALARIOS ADD EMPRESA INTEGER DEFAULT 1;

UPDATE TAB_SALARIOS T SET T.EMPRESA = COALESCE(
    (SELECT MIN(F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = T.MATFUN), 1)
WHERE T.EMPRESA IS NULL;
