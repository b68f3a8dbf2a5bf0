-- Worksheet of the maintenance console: the net pay of three months of each
-- employee side by side (one column a month), found by the employee code.
CREATE TABLE COMPARA (
    MATFUN    INTEGER NOT NULL,
    NOME      VARCHAR(50),
    CPF       VARCHAR(11),
    ADMISSAO  DATE,
    JAN       NUMERIC(9,2),
    FEV       NUMERIC(9,2),
    MAR       NUMERIC(9,2),
    CONSTRAINT PK_COMPARA PRIMARY KEY (MATFUN)
);
