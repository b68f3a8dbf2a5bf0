-- A month's history headers of a company in the employee's order: the report centre lists
-- a released month as the server walks this index, reading that month's entries alone and
-- sending the first rows without sorting the month (the key starts by the employee, so a
-- walk of it would pass every company's and every month's headers). Created only where
-- missing: a database brought up to date before has it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_FOLGERAL_MES_MAT')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IDX_FOLGERAL_MES_MAT ON FOLGERAL (EMPRESA, MESANO, MATFUN)';
END^
SET TERM ; ^
