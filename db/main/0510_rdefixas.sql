-- Fixed pay items of an employee: earnings and deductions repeated every month,
-- each with an amount or a percentage, a number of instalments (OCORRE, NUMVEZ
-- already posted) and how leave, vacation, admission and termination months
-- treat it ("T" total, "P" proportional, "N" not posted). VALOR is the month
-- value the calculation derives from VALRDE. The key is assigned by the database.
CREATE TABLE RDEFIXAS (
    CODIGO          INTEGER NOT NULL,
    MATFUN          INTEGER,
    EMPRESA         INTEGER DEFAULT 1,
    CODRDE          CHAR(3),
    TIPRDE          CHAR(1),
    INCIDE          CHAR(1) DEFAULT ' ',
    VALRDE          NUMERIC(18,4) DEFAULT 0,
    VALOR           NUMERIC(18,4) DEFAULT 0,
    OCORRE          INTEGER DEFAULT 999,
    NUMVEZ          INTEGER DEFAULT 0,
    DATINI          DATE,
    PAGDEC          CHAR(1) DEFAULT 'S',
    PAGFER          CHAR(1) DEFAULT 'P',
    LANC_FERIAS     CHAR(1) DEFAULT 'N',
    LANC_GESTANTE   CHAR(1) DEFAULT 'P',
    LANC_DOENCA     CHAR(1) DEFAULT 'P',
    LANC_ACIDENTE   CHAR(1) DEFAULT 'P',
    NAADMISSAO      CHAR(1) DEFAULT 'P',
    NARESCISAO      CHAR(1) DEFAULT 'P',
    QUANT           INTEGER,
    DESVIO          INTEGER,
    IMPRIM          INTEGER,
    CONSTRAINT PK_RDEFIXAS PRIMARY KEY (CODIGO)
);

CREATE INDEX IDX_RDEFIXAS_FUNC ON RDEFIXAS (MATFUN, EMPRESA, CODRDE);

CREATE GENERATOR GEN_RDEFIXAS;

SET TERM ^ ;
CREATE TRIGGER RDEFIXAS_BI FOR RDEFIXAS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = GEN_ID(GEN_RDEFIXAS, 1);
    NEW.VALRDE = COALESCE(NEW.VALRDE, 0);
    NEW.VALOR = COALESCE(NEW.VALOR, 0);
    NEW.NUMVEZ = COALESCE(NEW.NUMVEZ, 0);
    NEW.PAGFER = COALESCE(NEW.PAGFER, 'P');
END^
SET TERM ; ^
