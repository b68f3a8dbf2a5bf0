-- Account types of each bank (the operation codes a salary account may carry,
-- FUNCIONARIOS.TIPOCTADEP).
CREATE TABLE TIPOSCONTAS (
    BANCO       CHAR(3) NOT NULL,
    CODIGO      VARCHAR(4) NOT NULL,
    DESCRICAO   VARCHAR(30),
    CONSTRAINT PK_TIPOSCONTAS PRIMARY KEY (BANCO, CODIGO)
);
