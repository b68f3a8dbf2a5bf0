-- The company's judicial and administrative processes (event S-1070): ES1070_15 the process number, ES1070_21 the observations, PASTA_PDF the file of the process. Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_ES1070')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TAB_ES1070 (
    CODIGO     INTEGER NOT NULL,
    ES1070_15  VARCHAR(21),
    ES1070_21  BLOB SUB_TYPE TEXT,
    PASTA_PDF  VARCHAR(250),
    CONSTRAINT PK_TAB_ES1070 PRIMARY KEY (CODIGO)
)';
    END
END^
SET TERM ; ^
