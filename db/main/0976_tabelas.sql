-- The eSocial tables of the system, ATIVA "S" for those in use. Created only when the eSocial scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TABELAS')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TABELAS (
    ID_TABELA  INTEGER NOT NULL,
    DESCRICAO  VARCHAR(100),
    ATIVA      CHAR(1) DEFAULT ''S'',
    CONSTRAINT PK_TABELAS PRIMARY KEY (ID_TABELA)
)';
    END
END^
SET TERM ; ^
