-- eSocial table 16: situations that give rise to a work accident. Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB16_SGAT')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TB16_SGAT (
    TB16_COD   VARCHAR(9) NOT NULL,
    TB16_DESC  VARCHAR(250),
    CONSTRAINT PK_TB16_SGAT PRIMARY KEY (TB16_COD)
)';
    END
END^
SET TERM ; ^
