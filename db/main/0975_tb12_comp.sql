-- eSocial table 12: compatibility of the kinds of tax allocation with the tax classifications. Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB12_COMP')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TB12_COMP (
    TB12_COD      VARCHAR(2) NOT NULL,
    TB12_DESC     VARCHAR(250),
    TB12_CLASSIF  VARCHAR(250),
    CONSTRAINT PK_TB12_COMP PRIMARY KEY (TB12_COD)
)';
    END
END^
SET TERM ; ^
