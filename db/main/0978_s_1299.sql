-- The closing event of a period (S-1299): one row per period MMYYYY ("13" + year for
-- the 13th salary); SIT_ES "9" marks a closed period, which takes no more periodic
-- events, "0" an open one. Created only when missing, so the closing screen can
-- describe the table in full.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'S_1299')) THEN
    BEGIN
        EXECUTE STATEMENT 'CREATE TABLE S_1299 (CODIGO INTEGER NOT NULL, MESANO VARCHAR(6), SIT_ES CHAR(1) DEFAULT ''0'', CONSTRAINT PK_S_1299 PRIMARY KEY (CODIGO))';
    END
END^
SET TERM ; ^
