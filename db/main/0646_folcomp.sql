-- Complementary payment of a released month, one row per employee, month and payment
-- date: the bases and totals paid in that complement (the bank credit of complementary
-- payments reads the rows of one payment date; the complementary sheet of one employee
-- prints the payroll row less these figures).
CREATE TABLE FOLCOMP (
    MATFUN      INTEGER NOT NULL,
    EMPRESA     INTEGER NOT NULL,
    MESANO      CHAR(6) NOT NULL,
    DATPAG      DATE NOT NULL,
    CODSET      CHAR(9),
    BASINSS     NUMERIC(18,4) DEFAULT 0,
    BASFGTS     NUMERIC(18,4) DEFAULT 0,
    BASIRRF     NUMERIC(18,4) DEFAULT 0,
    BASEMP      NUMERIC(18,4) DEFAULT 0,
    BRUTO       NUMERIC(18,4) DEFAULT 0,
    DESCTO      NUMERIC(18,4) DEFAULT 0,
    LIQUIDO     NUMERIC(18,4) DEFAULT 0,
    INSS        NUMERIC(18,4) DEFAULT 0,
    IRRF        NUMERIC(18,4) DEFAULT 0,
    CONSTRAINT PK_FOLCOMP PRIMARY KEY (MATFUN, EMPRESA, MESANO, DATPAG)
);

CREATE INDEX IDX_FOLCOMP_MES ON FOLCOMP (EMPRESA, MESANO, DATPAG);
