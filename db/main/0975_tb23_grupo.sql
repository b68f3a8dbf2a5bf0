-- eSocial table 23: groups of risk factors (the factors of a group carry its TB23_IDGR). Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB23_GRUPO')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TB23_GRUPO (
    TB23_IDGR    INTEGER NOT NULL,
    TB23_GRDESC  VARCHAR(250),
    CONSTRAINT PK_TB23_GRUPO PRIMARY KEY (TB23_IDGR)
)';
    END
END^
SET TERM ; ^
