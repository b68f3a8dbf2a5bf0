-- The employee's weekday schedule belongs to the employee of one company: an employee
-- code is unique only within its company. Rows made before this column take the
-- company of the employee of their code (the first company that has him), or 1.
ALTER TABLE HORARIO_FUNC ADD EMPRESA INTEGER DEFAULT 1;

UPDATE HORARIO_FUNC H SET H.EMPRESA = COALESCE(
    (SELECT MIN(F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = H.MATFUN), 1)
WHERE H.EMPRESA IS NULL;

-- One row per employee of a company and day (the older index allowed one per code alone).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UNQ_HORARIO_FUNC_DIA')) THEN
        EXECUTE STATEMENT 'DROP INDEX UNQ_HORARIO_FUNC_DIA';
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UNQ_HORARIO_FUNC_EMP_DIA')) THEN
        EXECUTE STATEMENT 'CREATE UNIQUE INDEX UNQ_HORARIO_FUNC_EMP_DIA ON HORARIO_FUNC (EMPRESA, MATFUN, DIA_SEM)';
END^
SET TERM ; ^
