-- RAIS table: for one company and base year, one row per employee with the
-- remuneration of each month (TOT followed by the first three letters of the
-- month's name in MESES: JAN ... DEZ, and DEC for the 13th salary), the overtime
-- hours of each month (EXTRA_), the two 13th-salary instalments (ADIDEC in month
-- MESADI, SEGDEC in month PAGDEC, "00" when none), the contract salary declared
-- (ULT_SAL), the union contributions and the termination's indemnified notice and
-- vacation. RENDTOT is the year's remuneration; NUMPIS the employee's PIS when the
-- row was built. IMPRIM 0 writes the row to the RAIS file, 1 leaves it out.
CREATE TABLE RAIS (
    ANO                 CHAR(4) NOT NULL,
    CODIGO              INTEGER NOT NULL,
    EMPRESA             INTEGER NOT NULL,
    TOTJAN                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTFEV                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTMAR                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTABR                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTMAI                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTJUN                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTJUL                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTAGO                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTSET                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTOUT                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTNOV                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTDEZ                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTDEC                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    RENDTOT                      NUMERIC(9,2) DEFAULT 0 NOT NULL,
    TOTRAIS                      NUMERIC(9,2) DEFAULT 0 NOT NULL,
    ADIDEC                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    SEGDEC                       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    ULT_SAL                      NUMERIC(9,2) DEFAULT 0 NOT NULL,
    VALOR_SINDICATO              NUMERIC(9,2) DEFAULT 0 NOT NULL,
    VAL_AVISO_PREVIO             NUMERIC(9,2) DEFAULT 0 NOT NULL,
    VAL_FERIAS_INDENIZADAS       NUMERIC(9,2) DEFAULT 0 NOT NULL,
    VALOR_SIND_CONT_CONFEDERATIVA NUMERIC(9,2) DEFAULT 0 NOT NULL,
    IMPRIM                       INTEGER DEFAULT 1,
    MESADI                       CHAR(2),
    PAGDEC                       CHAR(2),
    EXTRA_JAN                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_FEV                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_MAR                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_ABR                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_MAI                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_JUN                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_JUL                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_AGO                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_SET                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_OUT                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_NOV                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_DEZ                    INTEGER DEFAULT 0 NOT NULL,
    EXTRA_DEC                    INTEGER DEFAULT 0 NOT NULL,
    CNPJ_SINDICATO               CHAR(14),
    CNPJ_SIND_CONT_CONFEDERATIVA CHAR(14),
    NUMPIS                       CHAR(11),
    CONSTRAINT PK_RAIS PRIMARY KEY (ANO, CODIGO, EMPRESA)
);

-- A row appended with explicit empties starts with zero amounts and unselected.
SET TERM ^ ;
CREATE TRIGGER RAIS_BI FOR RAIS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    NEW.IMPRIM = COALESCE(NEW.IMPRIM, 1);
    NEW.TOTJAN = COALESCE(NEW.TOTJAN, 0);
    NEW.TOTFEV = COALESCE(NEW.TOTFEV, 0);
    NEW.TOTMAR = COALESCE(NEW.TOTMAR, 0);
    NEW.TOTABR = COALESCE(NEW.TOTABR, 0);
    NEW.TOTMAI = COALESCE(NEW.TOTMAI, 0);
    NEW.TOTJUN = COALESCE(NEW.TOTJUN, 0);
    NEW.TOTJUL = COALESCE(NEW.TOTJUL, 0);
    NEW.TOTAGO = COALESCE(NEW.TOTAGO, 0);
    NEW.TOTSET = COALESCE(NEW.TOTSET, 0);
    NEW.TOTOUT = COALESCE(NEW.TOTOUT, 0);
    NEW.TOTNOV = COALESCE(NEW.TOTNOV, 0);
    NEW.TOTDEZ = COALESCE(NEW.TOTDEZ, 0);
    NEW.TOTDEC = COALESCE(NEW.TOTDEC, 0);
    NEW.RENDTOT = COALESCE(NEW.RENDTOT, 0);
    NEW.TOTRAIS = COALESCE(NEW.TOTRAIS, 0);
    NEW.ADIDEC = COALESCE(NEW.ADIDEC, 0);
    NEW.SEGDEC = COALESCE(NEW.SEGDEC, 0);
    NEW.ULT_SAL = COALESCE(NEW.ULT_SAL, 0);
    NEW.VALOR_SINDICATO = COALESCE(NEW.VALOR_SINDICATO, 0);
    NEW.VAL_AVISO_PREVIO = COALESCE(NEW.VAL_AVISO_PREVIO, 0);
    NEW.VAL_FERIAS_INDENIZADAS = COALESCE(NEW.VAL_FERIAS_INDENIZADAS, 0);
    NEW.VALOR_SIND_CONT_CONFEDERATIVA = COALESCE(NEW.VALOR_SIND_CONT_CONFEDERATIVA, 0);
    NEW.EXTRA_JAN = COALESCE(NEW.EXTRA_JAN, 0);
    NEW.EXTRA_FEV = COALESCE(NEW.EXTRA_FEV, 0);
    NEW.EXTRA_MAR = COALESCE(NEW.EXTRA_MAR, 0);
    NEW.EXTRA_ABR = COALESCE(NEW.EXTRA_ABR, 0);
    NEW.EXTRA_MAI = COALESCE(NEW.EXTRA_MAI, 0);
    NEW.EXTRA_JUN = COALESCE(NEW.EXTRA_JUN, 0);
    NEW.EXTRA_JUL = COALESCE(NEW.EXTRA_JUL, 0);
    NEW.EXTRA_AGO = COALESCE(NEW.EXTRA_AGO, 0);
    NEW.EXTRA_SET = COALESCE(NEW.EXTRA_SET, 0);
    NEW.EXTRA_OUT = COALESCE(NEW.EXTRA_OUT, 0);
    NEW.EXTRA_NOV = COALESCE(NEW.EXTRA_NOV, 0);
    NEW.EXTRA_DEZ = COALESCE(NEW.EXTRA_DEZ, 0);
    NEW.EXTRA_DEC = COALESCE(NEW.EXTRA_DEC, 0);
END^
SET TERM ; ^
