-- Averages of variable pay: one row per employee, averaging period, month and
-- item, copied from the released history. MESANO is year first (YYYYMM).
-- PAGAR "P" proportional, "V" due, "N" left out; MEDIA_PARA "0" termination,
-- "1" vacation, "2" 13th salary. CODIGO is given by the database.
CREATE TABLE MEDIAS (
    CODIGO      INTEGER NOT NULL,
    MATFUN      INTEGER NOT NULL,
    EMPRESA     INTEGER NOT NULL,
    MESANO      VARCHAR(6),
    CODRDE      CHAR(3),
    QUANT       NUMERIC(18,4) DEFAULT 0,
    VALOR       NUMERIC(18,4) DEFAULT 0,
    DATAINI     DATE,
    DATAFIM     DATE,
    PAGAR       CHAR(1) DEFAULT 'P',
    MEDIA_PARA  CHAR(1) DEFAULT '0',
    TIPO        SMALLINT DEFAULT 0,
    CONSTRAINT PK_MEDIAS PRIMARY KEY (CODIGO)
);

CREATE INDEX IDX_MEDIAS_FUNC ON MEDIAS (MATFUN, EMPRESA, DATAINI, DATAFIM, MEDIA_PARA);

CREATE GENERATOR GEN_MEDIAS;

SET TERM ^ ;
CREATE TRIGGER MEDIAS_BI FOR MEDIAS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = GEN_ID(GEN_MEDIAS, 1);
END^
SET TERM ; ^
