-- eSocial table 25: kinds of social-security benefit. Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB25_TBPREV')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TB25_TBPREV (
    TB25_COD   VARCHAR(2) NOT NULL,
    TB25_DESC  VARCHAR(250),
    CONSTRAINT PK_TB25_TBPREV PRIMARY KEY (TB25_COD)
)';
    END
END^
SET TERM ; ^
