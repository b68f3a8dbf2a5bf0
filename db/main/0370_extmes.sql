-- Overtime, night work, rest days, delays and absences of an employee in the open
-- month (quantities; the VAL columns hold the values the calculation derives).
-- The calculation reads a row only when its STATUS is 9 ("Liberado"); nothing
-- releases a row by hand, so a new row is released from the start.
CREATE TABLE EXTMES (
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
    DSR         NUMERIC(18,4) DEFAULT 0,
    VALDSR      NUMERIC(18,4) DEFAULT 0,
    QTDADC      NUMERIC(18,4) DEFAULT 0,
    VALADC      NUMERIC(18,4) DEFAULT 0,
    QTDFOLGA    NUMERIC(18,4) DEFAULT 0,
    VALFOLGA    NUMERIC(18,4) DEFAULT 0,
    QTDRSR      NUMERIC(18,4) DEFAULT 0,
    VALRSR      NUMERIC(18,4) DEFAULT 0,
    DSRFER      NUMERIC(18,4) DEFAULT 0,
    QTDATZ      NUMERIC(18,4) DEFAULT 0,
    VALATZ      NUMERIC(18,4) DEFAULT 0,
    QTDFALTA    NUMERIC(18,4) DEFAULT 0,
    VALFALTA    NUMERIC(18,4) DEFAULT 0,
    STATUS      INTEGER DEFAULT 9,
    CONSTRAINT PK_EXTMES PRIMARY KEY (MATFUN, EMPRESA, MESANO)
);

CREATE INDEX IDX_EXTMES_MES ON EXTMES (EMPRESA, MESANO);
