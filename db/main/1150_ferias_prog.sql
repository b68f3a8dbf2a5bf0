-- The yearly vacation planning: one row per employee, company and year with the
-- acquisition period, the due date (VENCTO), the last day to start the vacation before it
-- must be paid double (LIMITE), the planned or taken enjoyment (INICIO, FINAL) and an
-- observation. STATUS 9: taken, the row copies the employee's latest receipt; 0 (or any
-- other value): not taken.
CREATE TABLE FERIAS_PROG (
    ANO      VARCHAR(4) NOT NULL,
    CODIGO   INTEGER NOT NULL,
    EMPRESA  INTEGER NOT NULL,
    SETOR    VARCHAR(9),
    FUNCAO   VARCHAR(10),
    INIAQU   DATE,
    FIMAQU   DATE,
    VENCTO   DATE,
    LIMITE   DATE,
    INICIO   DATE,
    FINAL    DATE,
    OBSERV   VARCHAR(100),
    STATUS   INTEGER DEFAULT 0,
    CONSTRAINT PK_FERIAS_PROG PRIMARY KEY (ANO, CODIGO, EMPRESA)
);
