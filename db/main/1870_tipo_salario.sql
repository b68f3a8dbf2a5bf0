-- The salary kinds of the employee record ("Tipo Salário", FUNCIONARIOS.TIPO_SALARIO):
-- 1 the job's salary at the employee's level, 5 paid by the hour, 7 variable salary by
-- period. The record offers the kinds marked active (ATIVO = 0). A database that has the
-- list keeps its rows and descriptions; only a missing kind is added.
CREATE TABLE TIPO_SALARIO (
    CODIGO     INTEGER NOT NULL,
    DESCRICAO  VARCHAR(40),
    ATIVO      INTEGER DEFAULT 0,
    CONSTRAINT PK_TIPO_SALARIO PRIMARY KEY (CODIGO)
);

INSERT INTO TIPO_SALARIO (CODIGO, DESCRICAO, ATIVO) SELECT 1, 'Cargo/Nível', 0 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TIPO_SALARIO WHERE CODIGO = 1);
INSERT INTO TIPO_SALARIO (CODIGO, DESCRICAO, ATIVO) SELECT 5, 'Horista', 0 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TIPO_SALARIO WHERE CODIGO = 5);
INSERT INTO TIPO_SALARIO (CODIGO, DESCRICAO, ATIVO) SELECT 7, 'Variável', 0 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TIPO_SALARIO WHERE CODIGO = 7);
