-- eSocial table 17: natures of the injury (long descriptions). Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB17_NATLESAO')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TB17_NATLESAO (
    TB17_COD   VARCHAR(9) NOT NULL,
    TB17_DESC  VARCHAR(2000),
    CONSTRAINT PK_TB17_NATLESAO PRIMARY KEY (TB17_COD)
)';
    END
END^
SET TERM ; ^
