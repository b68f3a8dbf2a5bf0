-- The released months' copy of the overtime and additional quantities and values
-- (same pairs as EXTMES, one row per employee, company and month of the history).
-- The RAIS build reads QTDEXT and QTDEXT1 of it; the maintenance console rebuilds it
-- from the payroll history.
CREATE TABLE EXTGERAL (
    MATFUN      INTEGER NOT NULL,
    EMPRESA     INTEGER NOT NULL,
    MESANO      CHAR(6) NOT NULL,
    NOMFUN      VARCHAR(50),
    QTDEXT      NUMERIC(18,4) DEFAULT 0,
    VALEXT      NUMERIC(18,4) DEFAULT 0,
    QTDEXT1     NUMERIC(18,4) DEFAULT 0,
    VALEXT1     NUMERIC(18,4) DEFAULT 0,
    QTADCHS     NUMERIC(18,4) DEFAULT 0,
    VALQTADCHS  NUMERIC(18,4) DEFAULT 0,
    QTADCH1     NUMERIC(18,4) DEFAULT 0,
    VALQTADCH1  NUMERIC(18,4) DEFAULT 0,
    QTDADC      NUMERIC(18,4) DEFAULT 0,
    VALADC      NUMERIC(18,4) DEFAULT 0,
    QTDRSR      NUMERIC(18,4) DEFAULT 0,
    VALRSR      NUMERIC(18,4) DEFAULT 0,
    CONSTRAINT PK_EXTGERAL PRIMARY KEY (MATFUN, EMPRESA, MESANO)
);

CREATE INDEX IDX_EXTGERAL_MES ON EXTGERAL (EMPRESA, MESANO);
