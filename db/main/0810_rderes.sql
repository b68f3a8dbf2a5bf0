-- Items of a termination copy (CODIGO, EMPRESA, VIARES of RESCISOES), one row
-- per code and launch kind TIPOLAN (0 ordinary, 1 rest-day reflex, 7 average of
-- proportional vacation, 9 average of due vacation). TIPO 0 calculated, 1 by
-- hand. CODRDE above "500" is a deduction (TIPORDE 1, VALDES), any other code an
-- earning (TIPORDE 0, VALREM); the database keeps that split from VALOR.
-- CODRES is the field of the termination form that prints the item.
CREATE TABLE RDERES (
    CODIGO          INTEGER NOT NULL,
    EMPRESA         INTEGER NOT NULL,
    VIARES          INTEGER DEFAULT 1 NOT NULL,
    CODRDE          CHAR(3) NOT NULL,
    TIPOLAN         INTEGER DEFAULT 0 NOT NULL,
    TIPO            INTEGER DEFAULT 0,
    TIPORDE         INTEGER DEFAULT 0,
    QUANT           NUMERIC(18,4) DEFAULT 0,
    VALOR           NUMERIC(18,4) DEFAULT 0,
    VALREM          NUMERIC(18,4) DEFAULT 0,
    VALDES          NUMERIC(18,4) DEFAULT 0,
    INCINSS         CHAR(1) DEFAULT 'N',
    INCIRRF         CHAR(1) DEFAULT 'N',
    INCFGTS         CHAR(1) DEFAULT 'N',
    INCEXTRA        CHAR(1) DEFAULT 'N',
    INCSINDICAL     CHAR(1) DEFAULT 'N',
    MESANO          CHAR(6),
    CODRES          VARCHAR(10),
    OBSERVACAO      VARCHAR(60),
    CODSET          CHAR(9),
    CTA_CONTABIL    VARCHAR(20),
    TIPO_ES         CHAR(1),
    DESCRDE         VARCHAR(40),
    CONSTRAINT PK_RDERES PRIMARY KEY (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN)
);

CREATE INDEX IDX_RDERES_MES_COD ON RDERES (MESANO, CODRDE);

SET TERM ^ ;
CREATE TRIGGER RDERES_BIU FOR RDERES
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    NEW.VIARES = COALESCE(NEW.VIARES, 1);
    NEW.TIPOLAN = COALESCE(NEW.TIPOLAN, 0);
    NEW.TIPO = COALESCE(NEW.TIPO, 0);
    NEW.VALOR = COALESCE(NEW.VALOR, 0);
    NEW.QUANT = COALESCE(NEW.QUANT, 0);
    IF (NEW.CODRDE > '500') THEN
    BEGIN
        NEW.TIPORDE = 1;
        NEW.VALREM = 0;
        NEW.VALDES = NEW.VALOR;
    END
    ELSE
    BEGIN
        NEW.TIPORDE = 0;
        NEW.VALREM = NEW.VALOR;
        NEW.VALDES = 0;
    END
END^
SET TERM ; ^
