-- Admission types of the employee registry (FUNCIONARIOS.TIPOADMISSAO), each with the
-- movement code the CAGED file declares for it. The registry describes the table in
-- full; the CAGED file reads it already, so it is created only when missing. The script
-- also brings an existing database up to date at login: it adds the codes the table lacks,
-- leaving the rows already there as they are.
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

-- The admission types of the RAIS layout (the registry's code is the one the RAIS file
-- writes), each with the CAGED movement it is declared as: first job 10, re-employment
-- 20, reinstatement 35, transfer in 70. The public servants' admissions (6 to 9) are not
-- CAGED movements.
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE PROCEDURE TIPO (CODIGO INTEGER, DESCRICAO VARCHAR(60), CAGED VARCHAR(2)) AS
    BEGIN
        IF (NOT EXISTS (SELECT 1 FROM TIPO_ADMISSAO WHERE CODIGO = :CODIGO)) THEN
            INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (:CODIGO, :DESCRICAO, :CAGED);
    END
BEGIN
    EXECUTE PROCEDURE TIPO (1, 'Primeiro emprego', '10');
    EXECUTE PROCEDURE TIPO (2, 'Reemprego', '20');
    EXECUTE PROCEDURE TIPO (3, 'Transferência com ônus para a cedente', '70');
    EXECUTE PROCEDURE TIPO (4, 'Transferência sem ônus para a cedente', '70');
    EXECUTE PROCEDURE TIPO (5, 'Reintegração', '35');
    EXECUTE PROCEDURE TIPO (6, 'Recondução (servidor público)', NULL);
    EXECUTE PROCEDURE TIPO (7, 'Reversão ou readaptação (servidor público)', NULL);
    EXECUTE PROCEDURE TIPO (8, 'Requisição', NULL);
    EXECUTE PROCEDURE TIPO (9, 'Exercício provisório (servidor requisitado)', NULL);
END^
SET TERM ; ^
