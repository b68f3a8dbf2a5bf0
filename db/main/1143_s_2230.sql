-- The temporary leaves (event S-2230) keyed per month (MESANO "MMYYYY"): start,
-- reason (eSocial table 18), accident type, same illness, disease code, days, attending
-- professional (MEDICOS), the requesting body or union and who pays, the send situation
-- ("0" to send, "1" accepted). CODIGO is given by the database.
-- Created only when missing, so the screens that own the table can describe it in full.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'S_2230')) THEN
    BEGIN
        EXECUTE STATEMENT 'CREATE TABLE S_2230 (
    CODIGO           INTEGER NOT NULL,
    MATFUN           INTEGER,
    DATA_AFT         DATE,
    COD_AFT          CHAR(2),
    COD_MOTIV        CHAR(1),
    TIPO_AFT         CHAR(1),
    TIPO_ACI         CHAR(1),
    OBSERVACAO       BLOB SUB_TYPE TEXT,
    COD_CID          CHAR(4),
    QUANT_AFT        INTEGER,
    COD_MED          INTEGER,
    CNPJ_ORGAO       VARCHAR(14),
    ONUS_ORGAO       CHAR(1),
    CNPJ_SIND        VARCHAR(14),
    ONUS_REM         CHAR(1),
    SIT_ES           CHAR(1) DEFAULT ''0'',
    MESANO           CHAR(6),
    CONSTRAINT PK_S_2230 PRIMARY KEY (CODIGO)
)';
        EXECUTE STATEMENT 'CREATE INDEX IDX_S_2230_MESANO ON S_2230 (MESANO, MATFUN)';
        EXECUTE STATEMENT 'CREATE SEQUENCE GEN_S_2230';
        EXECUTE STATEMENT 'CREATE TRIGGER S_2230_BI FOR S_2230 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = NEXT VALUE FOR GEN_S_2230; END';
    END
END^
SET TERM ; ^
