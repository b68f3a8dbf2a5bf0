-- eSocial table 24: codes of work accidents (long descriptions). Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB24_CODAT')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TB24_CODAT (
    TB24_COD   VARCHAR(9) NOT NULL,
    TB24_DESC  VARCHAR(2000),
    CONSTRAINT PK_TB24_CODAT PRIMARY KEY (TB24_COD)
)';
    END
END^
SET TERM ; ^
