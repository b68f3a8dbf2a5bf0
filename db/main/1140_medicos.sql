-- The health professionals (doctors of the occupational examinations, of the
-- health programme and of the leaves): CPF, professional council ("0" CRM, "1" CRO,
-- "2" RMS), its registration number and state, name, address, mobile, NIS. CODIGO is
-- given by the database.
-- Created only when missing, so the screens that own the table can describe it in full.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MEDICOS')) THEN
    BEGIN
        EXECUTE STATEMENT 'CREATE TABLE MEDICOS (
    CODIGO           INTEGER NOT NULL,
    CPF              VARCHAR(11),
    ORG_CLASSE       CHAR(1),
    NOME             VARCHAR(60),
    TIPO_LOG         VARCHAR(10),
    LOGRADOURO       VARCHAR(60),
    NUMERO           VARCHAR(10),
    CELULAR          VARCHAR(11),
    NR_ORGAO         VARCHAR(10),
    UF_ORGAO         CHAR(2),
    NIS              VARCHAR(11),
    CONSTRAINT PK_MEDICOS PRIMARY KEY (CODIGO)
)';
        EXECUTE STATEMENT 'CREATE SEQUENCE GEN_MEDICOS';
        EXECUTE STATEMENT 'CREATE TRIGGER MEDICOS_BI FOR MEDICOS ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = NEXT VALUE FOR GEN_MEDICOS; END';
    END
END^
SET TERM ; ^
