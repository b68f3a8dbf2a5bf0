-- Kinds of pay item (RDEMES.TIPORDE): 0 salary, 1 vacation, 2 maternity, 3 leave,
-- 4 previous month, 8 13th salary, 9 complementary payroll, 10 job-retention
-- agreement.
CREATE TABLE TIPO_LANC (
    CODIGO      INTEGER NOT NULL,
    DESCRICAO   VARCHAR(40),
    CONSTRAINT PK_TIPO_LANC PRIMARY KEY (CODIGO)
);
