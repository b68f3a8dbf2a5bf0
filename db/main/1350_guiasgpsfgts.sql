-- The company's monthly collection guides: one row per company and competence MESANO
-- ("MMYYYY", "13" + year for the 13th salary) holding the GPS social-security guide and
-- the FGTS guide of the month. The contribution-salary screen creates the row from the
-- month's payroll and termination totals the first time the month is opened there; it
-- is then only edited (its payment date DATA_REC fills the worker's statement).
-- BASE_FGTS8 / FGTS_8 are of categories other than "07", BASE_FGTS2 / FGTS_2 of "07".
-- NRFUNC is the number of workers the SEFIP guides counted. Created only when missing:
-- the SEFIP screen's guide payment reads and pays the same row.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'GUIASGPSFGTS')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE GUIASGPSFGTS (
    CODIGO          INTEGER NOT NULL,
    MESANO          VARCHAR(6) NOT NULL,
    EMPRESA         INTEGER NOT NULL,
    BASE_INSSEMP    NUMERIC(18,4) DEFAULT 0,
    BASE_INSSFUN    NUMERIC(18,4) DEFAULT 0,
    BASE_FGTS8      NUMERIC(18,4) DEFAULT 0,
    BASE_FGTS2      NUMERIC(18,4) DEFAULT 0,
    PROLABORE       NUMERIC(18,4) DEFAULT 0,
    SALFAM          NUMERIC(18,4) DEFAULT 0,
    SALMAT          NUMERIC(18,4) DEFAULT 0,
    INSS_SEGURADOS  NUMERIC(18,4) DEFAULT 0,
    INSS_EMPRESA    NUMERIC(18,4) DEFAULT 0,
    OUT_ENTIDADES   NUMERIC(18,4) DEFAULT 0,
    FGTS_8          NUMERIC(18,4) DEFAULT 0,
    FGTS_2          NUMERIC(18,4) DEFAULT 0,
    ALQ_FAP         NUMERIC(18,4) DEFAULT 0,
    ALQ_RAT         NUMERIC(18,4) DEFAULT 0,
    ALQ_EMPRESA     NUMERIC(18,4) DEFAULT 0,
    ALQ_OUT         NUMERIC(18,4) DEFAULT 0,
    TOTAL_GPS       NUMERIC(18,4) DEFAULT 0,
    TOTAL_FGTS      NUMERIC(18,4) DEFAULT 0,
    NRFUNC          INTEGER DEFAULT 0,
    DATA_REC        DATE,
    DATA_VENC       DATE,
    CONSTRAINT PK_GUIASGPSFGTS PRIMARY KEY (CODIGO)
)';
        EXECUTE STATEMENT 'CREATE GENERATOR GEN_GUIASGPSFGTS';
    END
    -- One guide per company and month: a second workstation creating the same month is refused.
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UK_GUIASGPSFGTS_MES')) THEN
        EXECUTE STATEMENT 'CREATE UNIQUE INDEX UK_GUIASGPSFGTS_MES ON GUIASGPSFGTS (EMPRESA, MESANO)';
END^
SET TERM ; ^

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'GUIASGPSFGTS_BI')
        AND EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_GUIASGPSFGTS')) THEN
        EXECUTE STATEMENT '
CREATE TRIGGER GUIASGPSFGTS_BI FOR GUIASGPSFGTS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = GEN_ID(GEN_GUIASGPSFGTS, 1);
END';
END^
SET TERM ; ^
