-- Admission types of the employee registry (FUNCIONARIOS.TIPOADMISSAO), each with the
-- movement code the CAGED file declares for it. The registry describes the table in
-- full; the CAGED file reads it already, so it is created only when missing.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TIPO_ADMISSAO')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TIPO_ADMISSAO (
    CODIGO      INTEGER NOT NULL,
    DESCRICAO   VARCHAR(60),
    CAGED       VARCHAR(2),
    CONSTRAINT PK_TIPO_ADMISSAO PRIMARY KEY (CODIGO)
)';
    END
END^
SET TERM ; ^
