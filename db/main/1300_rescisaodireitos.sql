-- The rights an occurrence (a cause of leaving) gives on a termination, one row per
-- occurrence code of TABOCO: flags "S"/"N" for the notice (AVISO), indemnified and
-- proportional 13th salary (DECIDE, DECPRO), due and proportional vacation (FERVEN,
-- FERPRO) and the FGTS fine (FGTS), and the quantities kept beside them (SALDO and the
-- *QT columns). Kept by the rights-table editor.
CREATE TABLE RESCISAODIREITOS (
    CODIGO    INTEGER NOT NULL,
    AVISO     CHAR(1) DEFAULT 'N',
    DECIDE    CHAR(1) DEFAULT 'N',
    DECPRO    CHAR(1) DEFAULT 'N',
    FERVEN    CHAR(1) DEFAULT 'N',
    FERPRO    CHAR(1) DEFAULT 'N',
    FGTS      CHAR(1) DEFAULT 'N',
    SALDO     NUMERIC(9,2) DEFAULT 0,
    DECPROQT  NUMERIC(9,2) DEFAULT 0,
    DECIDEQT  NUMERIC(9,2) DEFAULT 0,
    FERVENQT  NUMERIC(9,2) DEFAULT 0,
    FERPROQT  NUMERIC(9,2) DEFAULT 0,
    FGTSQT    NUMERIC(9,2) DEFAULT 0,
    CONSTRAINT PK_RESCISAODIREITOS PRIMARY KEY (CODIGO)
);
