-- eSocial table 11: which tax classifications (flag columns TB11_01 to TB11_91, "S" compatible) a category of workers may have. Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB11_CTCT')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TB11_CTCT (
    TB11_COD   VARCHAR(3) NOT NULL,
    TB11_DESC  VARCHAR(250),
    TB11_01    CHAR(1),
    TB11_02    CHAR(1),
    TB11_03    CHAR(1),
    TB11_04    CHAR(1),
    TB11_05    CHAR(1),
    TB11_06    CHAR(1),
    TB11_07    CHAR(1),
    TB11_08    CHAR(1),
    TB11_09    CHAR(1),
    TB11_10    CHAR(1),
    TB11_21    CHAR(1),
    TB11_24    CHAR(1),
    TB11_90    CHAR(1),
    TB11_91    CHAR(1),
    CONSTRAINT PK_TB11_CTCT PRIMARY KEY (TB11_COD)
)';
    END
END^
SET TERM ; ^
