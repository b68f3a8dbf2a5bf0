-- Termination rights per termination reason (CODAFT): the field of the
-- termination form (CODRES) and the pay item it is paid with (CODRDE, kept
-- by the link made in the pay-item catalogue). Created only when the
-- terminations' scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RESCISOES_DIREITOS')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE RESCISOES_DIREITOS (
    CODIGO     INTEGER NOT NULL,
    CODAFT     INTEGER,
    CODRES     VARCHAR(5),
    CODRDE     CHAR(3),
    DESCRICAO  VARCHAR(60),
    CONSTRAINT PK_RESCISOES_DIREITOS PRIMARY KEY (CODIGO)
)';
        EXECUTE STATEMENT 'CREATE INDEX IDX_RESCISOES_DIREITOS_CODRES ON RESCISOES_DIREITOS (CODRES)';
    END
END^
SET TERM ; ^
