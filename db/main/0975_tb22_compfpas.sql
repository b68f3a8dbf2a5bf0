-- eSocial table 22: compatibility of the FPAS codes with the tax classifications. Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB22_COMPFPAS')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TB22_COMPFPAS (
    TB22_COD      VARCHAR(3) NOT NULL,
    TB22_DESC     VARCHAR(250),
    TB22_CLASSIF  VARCHAR(250),
    CONSTRAINT PK_TB22_COMPFPAS PRIMARY KEY (TB22_COD)
)';
    END
END^
SET TERM ; ^
