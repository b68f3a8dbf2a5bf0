-- eSocial table 10: kinds of tax allocation (long descriptions). Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB10_TLT')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TB10_TLT (
    TB10_COD   VARCHAR(2) NOT NULL,
    TB10_DESC  VARCHAR(2000),
    CONSTRAINT PK_TB10_TLT PRIMARY KEY (TB10_COD)
)';
    END
END^
SET TERM ; ^
