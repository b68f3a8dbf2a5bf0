-- Notice days by whole years of service: NRANOS the years, DIASPG_DESC the notice
-- days, DIAS_ANTES the day count printed in a notice letter. Created only when the
-- notice screen's scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'AVISO_DIAS')) THEN
        EXECUTE STATEMENT '
CREATE TABLE AVISO_DIAS (
    NRANOS       INTEGER NOT NULL,
    DIASPG_DESC  INTEGER DEFAULT 0,
    DIAS_ANTES   INTEGER DEFAULT 0,
    CONSTRAINT PK_AVISO_DIAS PRIMARY KEY (NRANOS)
)';
END^
SET TERM ; ^
