-- A month's headers of a company in the employee's order, and a sector's in the name's
-- order: the calculation screen lists the month as the server walks the first index, and a
-- sector's employees as it walks the second, sending the first rows without sorting the
-- month (the key starts by the employee, so a walk of it would pass every company's and
-- every month's headers). Created only where missing: a database brought up to date
-- before has them already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_FOLMES_MES_MAT')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IDX_FOLMES_MES_MAT ON FOLMES (EMPRESA, MESANO, MATFUN)';
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_FOLMES_MES_SETOR')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IDX_FOLMES_MES_SETOR ON FOLMES (EMPRESA, MESANO, CODSET, NOMEFUN)';
END^
SET TERM ; ^
