-- Disability types (FUNCIONARIOS.TIPODEFIC), as the RAIS and CAGED layouts number them;
-- 0 is the registry's "no disability". The script also brings an existing database up to
-- date at login: it creates the table when missing and adds the codes it lacks, leaving
-- the rows already there as they are.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TIPO_DEFICIENTE')) THEN
        EXECUTE STATEMENT '
CREATE TABLE TIPO_DEFICIENTE (
    CODIGO      INTEGER NOT NULL,
    DESCRICAO   VARCHAR(60),
    CONSTRAINT PK_TIPO_DEFICIENTE PRIMARY KEY (CODIGO)
)';
END^

EXECUTE BLOCK AS
    DECLARE PROCEDURE TIPO (CODIGO INTEGER, DESCRICAO VARCHAR(60)) AS
    BEGIN
        IF (NOT EXISTS (SELECT 1 FROM TIPO_DEFICIENTE WHERE CODIGO = :CODIGO)) THEN
            INSERT INTO TIPO_DEFICIENTE (CODIGO, DESCRICAO) VALUES (:CODIGO, :DESCRICAO);
    END
BEGIN
    EXECUTE PROCEDURE TIPO (0, 'Não possui');
    EXECUTE PROCEDURE TIPO (1, 'Física');
    EXECUTE PROCEDURE TIPO (2, 'Auditiva');
    EXECUTE PROCEDURE TIPO (3, 'Visual');
    EXECUTE PROCEDURE TIPO (4, 'Intelectual (mental)');
    EXECUTE PROCEDURE TIPO (5, 'Múltipla');
    EXECUTE PROCEDURE TIPO (6, 'Reabilitado');
END^
SET TERM ; ^
