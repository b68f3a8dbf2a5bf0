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

-- The admission types of the RAIS layout (the registry's code is the one the RAIS file
-- writes), each with the CAGED movement it is declared as: first job 10, re-employment
-- 20, reinstatement 35, transfer in 70. The public servants' admissions (6 to 9) are not
-- CAGED movements.
UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (1, 'Primeiro emprego', '10') MATCHING (CODIGO);
UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (2, 'Reemprego', '20') MATCHING (CODIGO);
UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (3, 'Transferência com ônus para a cedente', '70') MATCHING (CODIGO);
UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (4, 'Transferência sem ônus para a cedente', '70') MATCHING (CODIGO);
UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (5, 'Reintegração', '35') MATCHING (CODIGO);
UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (6, 'Recondução (servidor público)', NULL) MATCHING (CODIGO);
UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (7, 'Reversão ou readaptação (servidor público)', NULL) MATCHING (CODIGO);
UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (8, 'Requisição', NULL) MATCHING (CODIGO);
UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (9, 'Exercício provisório (servidor requisitado)', NULL) MATCHING (CODIGO);
