-- The employee's schedule per weekday, drawn from a work schedule (HORARIO): DIA_SEM
-- "1" Seg .. "7" Dom, "8" Var (variable), at most one row per employee and day; the
-- entry and exit, the break's start and end, the day's span from entry to exit
-- (JOR_DIA) and the break's length (INTER_MIN), all as hours and minutes. ID_HORARIO
-- is the schedule the row was drawn from. CODIGO is given by the database.
-- Created only when missing, so an existing database keeps its rows.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'HORARIO_FUNC')) THEN
    BEGIN
        EXECUTE STATEMENT 'CREATE TABLE HORARIO_FUNC (
    CODIGO      INTEGER NOT NULL,
    MATFUN      INTEGER NOT NULL,
    ID_HORARIO  INTEGER,
    DIA_SEM     CHAR(1) NOT NULL,
    ENTRADA     TIME,
    SAIDA       TIME,
    INTER_SAI   TIME,
    INTER_RET   TIME,
    JOR_DIA     TIME,
    INTER_MIN   TIME,
    CONSTRAINT PK_HORARIO_FUNC PRIMARY KEY (CODIGO)
)';
        EXECUTE STATEMENT 'CREATE UNIQUE INDEX UNQ_HORARIO_FUNC_DIA ON HORARIO_FUNC (MATFUN, DIA_SEM)';
        EXECUTE STATEMENT 'CREATE SEQUENCE GEN_HORARIO_FUNC';
        EXECUTE STATEMENT 'CREATE TRIGGER HORARIO_FUNC_BI FOR HORARIO_FUNC ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = NEXT VALUE FOR GEN_HORARIO_FUNC; END';
    END
END^
SET TERM ; ^
