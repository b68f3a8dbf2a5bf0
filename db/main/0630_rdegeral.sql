-- Payroll history items: the released pay items of an employee, company and
-- month, one row per code and kind (TIPORDE as in RDEMES; 9 the items of a
-- complementary payment). CODRDE below "501" is an earning (VALREM), from "501"
-- a deduction (VALDES); the database keeps that split from VALOR. DATINI and
-- DATFIM are the month's period, CTA_CONTABIL the item's ledger account.
-- Writing, changing or removing a row brings the history header's totals up to
-- date (0635_folgeral_totais.sql).
CREATE TABLE RDEGERAL (
    MATFUN          INTEGER NOT NULL,
    EMPRESA         INTEGER NOT NULL,
    MESANO          CHAR(6) NOT NULL,
    CODRDE          CHAR(3) NOT NULL,
    TIPORDE         INTEGER DEFAULT 0 NOT NULL,
    TIPO            INTEGER DEFAULT 0,
    VALOR           NUMERIC(18,4) DEFAULT 0,
    QUANT           NUMERIC(18,4) DEFAULT 0,
    VALREM          NUMERIC(18,4) DEFAULT 0,
    VALDES          NUMERIC(18,4) DEFAULT 0,
    INCINSS         CHAR(1) DEFAULT 'N',
    INCIRRF         CHAR(1) DEFAULT 'N',
    INCSINDICAL     CHAR(1) DEFAULT 'N',
    INCFGTS         CHAR(1) DEFAULT 'N',
    INCEXTRA        CHAR(1) DEFAULT 'N',
    INCRSR          CHAR(1) DEFAULT 'N',
    INCADC          CHAR(1) DEFAULT 'N',
    FERIAS          CHAR(1),
    DECIMO          CHAR(1),
    TOTPARC         CHAR(6),
    ORIGEM          INTEGER,
    CODSET          CHAR(9),
    MESREF          CHAR(6),
    STATUS          INTEGER DEFAULT 0,
    OBSERVACAO      VARCHAR(40),
    PAG_AUT         CHAR(1) DEFAULT 'S',
    DATINI          DATE,
    DATFIM          DATE,
    CTA_CONTABIL    VARCHAR(20),
    DESCRDE         VARCHAR(40),
    VL_OUT          NUMERIC(18,4),
    DIF             NUMERIC(18,4),
    CONSTRAINT PK_RDEGERAL PRIMARY KEY (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE)
);

CREATE INDEX IDX_RDEGERAL_MES_COD ON RDEGERAL (MESANO, CODRDE);
CREATE INDEX IDX_RDEGERAL_ORIGEM ON RDEGERAL (ORIGEM);

SET TERM ^ ;
CREATE TRIGGER RDEGERAL_BIU FOR RDEGERAL
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    NEW.TIPORDE = COALESCE(NEW.TIPORDE, 0);
    NEW.TIPO = COALESCE(NEW.TIPO, 0);
    NEW.VALOR = COALESCE(NEW.VALOR, 0);
    NEW.QUANT = COALESCE(NEW.QUANT, 0);
    IF (NEW.CODRDE < '501') THEN
    BEGIN
        NEW.VALREM = NEW.VALOR;
        NEW.VALDES = 0;
    END
    ELSE
    BEGIN
        NEW.VALREM = 0;
        NEW.VALDES = NEW.VALOR;
    END
END^
SET TERM ; ^
