-- One processing month per MESANO: a second row of a month would split the month's
-- runs between two rows. The index is made when missing; a database that already holds
-- two rows of one month keeps them (the screen refuses a new one) until someone removes
-- the extra row, and gets the index the next time this runs.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UNQ_MES_PROC_MESANO')
        AND NOT EXISTS (SELECT MESANO FROM MES_PROC GROUP BY MESANO HAVING COUNT(*) > 1)) THEN
        EXECUTE STATEMENT 'CREATE UNIQUE INDEX UNQ_MES_PROC_MESANO ON MES_PROC (MESANO)';
END^
SET TERM ; ^
