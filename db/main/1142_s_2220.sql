-- The occupational medical examinations (ASO, event S-2220) of an employee: type
-- ("0" admission, "1" periodic, "2" return to work, "3" change of function, "4"
-- punctual monitoring, "9" dismissal), date, result ("A" fit, "I" unfit), send
-- situation; and the clinical exams of each ASO (ID_S2220): date, procedure of eSocial
-- table 27, order, result indication, the doctors (MEDICOS) of the ASO and of the
-- health programme. CODIGO is given by the database.
-- Created only when missing, so the screens that own the table can describe it in full.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'S_2220')) THEN
    BEGIN
        EXECUTE STATEMENT 'CREATE TABLE S_2220 (
    CODIGO           INTEGER NOT NULL,
    MATFUN           INTEGER,
    TIPO             CHAR(1),
    DATA_ASO         DATE,
    RESULTADO        CHAR(1),
    SIT_ES           CHAR(1) DEFAULT ''0'',
    CONSTRAINT PK_S_2220 PRIMARY KEY (CODIGO)
)';
        EXECUTE STATEMENT 'CREATE INDEX IDX_S_2220_MATFUN ON S_2220 (MATFUN)';
        EXECUTE STATEMENT 'CREATE SEQUENCE GEN_S_2220';
        EXECUTE STATEMENT 'CREATE TRIGGER S_2220_BI FOR S_2220 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = NEXT VALUE FOR GEN_S_2220; END';
    END
END^

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'S_2220EXAMES')) THEN
    BEGIN
        EXECUTE STATEMENT 'CREATE TABLE S_2220EXAMES (
    CODIGO           INTEGER NOT NULL,
    ID_S2220         INTEGER,
    DATA             DATE,
    COD_PROC         CHAR(4),
    OBSERVACAO       BLOB SUB_TYPE TEXT,
    ORDEM            CHAR(1),
    IND_RESULT       CHAR(1),
    MEDICO_ASO       INTEGER,
    MEDICO_PCMSO     INTEGER,
    SIT_ES           CHAR(1) DEFAULT ''0'',
    CONSTRAINT PK_S_2220EXAMES PRIMARY KEY (CODIGO)
)';
        EXECUTE STATEMENT 'CREATE INDEX IDX_S_2220EXAMES_ASO ON S_2220EXAMES (ID_S2220)';
        EXECUTE STATEMENT 'CREATE SEQUENCE GEN_S_2220EXAMES';
        EXECUTE STATEMENT 'CREATE TRIGGER S_2220EXAMES_BI FOR S_2220EXAMES ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = NEXT VALUE FOR GEN_S_2220EXAMES; END';
    END
END^
SET TERM ; ^
