-- eSocial table 26: reasons a social-security benefit ends. Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB26_MCBPREV')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TB26_MCBPREV (
    TB26_COD   VARCHAR(2) NOT NULL,
    TB26_DESC  VARCHAR(250),
    CONSTRAINT PK_TB26_MCBPREV PRIMARY KEY (TB26_COD)
)';
    END
END^
SET TERM ; ^
