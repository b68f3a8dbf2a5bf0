-- The contract texts of the employee record's "Contratos" tab: number, description,
-- date, place, the path of the word-processor template and four lines the contract run
-- substitutes. CODIGO is given by the database.
-- Created only when missing, so the screens that own the table can describe it in full.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONTRATO')) THEN
    BEGIN
        EXECUTE STATEMENT 'CREATE TABLE CONTRATO (
    CODIGO           INTEGER NOT NULL,
    NUMERO           VARCHAR(15),
    DESCRICAO        VARCHAR(80),
    DATA             DATE,
    CIDADE           VARCHAR(40),
    MODELO           VARCHAR(80),
    LINHA01          VARCHAR(100),
    LINHA02          VARCHAR(100),
    LINHA03          VARCHAR(100),
    LINHA04          VARCHAR(100),
    CONSTRAINT PK_CONTRATO PRIMARY KEY (CODIGO)
)';
        EXECUTE STATEMENT 'CREATE SEQUENCE GEN_CONTRATO';
        EXECUTE STATEMENT 'CREATE TRIGGER CONTRATO_BI FOR CONTRATO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = NEXT VALUE FOR GEN_CONTRATO; END';
    END
END^
SET TERM ; ^
