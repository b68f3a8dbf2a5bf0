-- eSocial table 15: agents causing occupational illness (long descriptions). Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB15_AGENTE')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TB15_AGENTE (
    TB15_COD   VARCHAR(9) NOT NULL,
    TB15_DESC  VARCHAR(2000),
    CONSTRAINT PK_TB15_AGENTE PRIMARY KEY (TB15_COD)
)';
    END
END^
SET TERM ; ^
