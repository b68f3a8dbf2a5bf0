-- Items of a vacation receipt (MATFUN, EMPRESA, INIG01 of RECFER), one row per
-- code, each split into the value of the first (VALOR01) and of the second
-- (VALOR02) enjoyment period. CODRDE below "501" is an earning, from "501" a
-- deduction. TIPO 0 calculated, 1 entered by hand. The incidence flags are
-- copied from the pay-item catalogue (INCFER from FERIAS, INCDEC from DECIMO).
CREATE TABLE RDEFER (
    MATFUN          INTEGER NOT NULL,
    EMPRESA         INTEGER NOT NULL,
    INIG01          DATE NOT NULL,
    CODRDE          CHAR(3) NOT NULL,
    TIPO            INTEGER DEFAULT 0,
    QUANT           NUMERIC(18,4) DEFAULT 0,
    VALOR01         NUMERIC(18,4) DEFAULT 0,
    VALOR02         NUMERIC(18,4) DEFAULT 0,
    INCEXTRA        CHAR(1) DEFAULT 'N',
    INCFGTS         CHAR(1) DEFAULT 'N',
    INCINSS         CHAR(1) DEFAULT 'N',
    INCIRRF         CHAR(1) DEFAULT 'N',
    INCSINDICAL     CHAR(1) DEFAULT 'N',
    INCFER          CHAR(1) DEFAULT 'N',
    INCDEC          CHAR(1) DEFAULT 'N',
    CONSTRAINT PK_RDEFER PRIMARY KEY (MATFUN, EMPRESA, INIG01, CODRDE)
);

SET TERM ^ ;
CREATE TRIGGER RDEFER_BIU FOR RDEFER
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    NEW.TIPO = COALESCE(NEW.TIPO, 0);
    NEW.QUANT = COALESCE(NEW.QUANT, 0);
    NEW.VALOR01 = COALESCE(NEW.VALOR01, 0);
    NEW.VALOR02 = COALESCE(NEW.VALOR02, 0);
END^
SET TERM ; ^
