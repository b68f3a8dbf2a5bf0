-- Names of the months 1 to 12 and of month 13 (the 13th salary). The annual
-- returns build column names from the first three letters of NOME, so the names
-- must begin JAN, FEV, MAR, ABR, MAI, JUN, JUL, AGO, SET, OUT, NOV, DEZ and DEC.
CREATE TABLE MESES (
    MESANO      CHAR(6) NOT NULL,
    NOME        VARCHAR(15),
    DIAS        INTEGER,
    DATAINI     DATE,
    DATFIM      DATE,
    MES         SMALLINT,
    CONSTRAINT PK_MESES PRIMARY KEY (MESANO)
);

CREATE INDEX IDX_MESES_MES ON MESES (MES);
