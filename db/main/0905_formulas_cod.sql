-- The items whose values are summed as the base of a formula (CODREF the
-- formula's item, CODIGO the summed item; "101" stands for the salary). VLCOD
-- caches the value last computed for each summed item. Created only when the
-- catalogue's scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'FORMULAS_COD')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE FORMULAS_COD (
    CODREF     CHAR(3) NOT NULL,
    CODIGO     CHAR(3) NOT NULL,
    DESCRICAO  VARCHAR(40),
    TIPO       CHAR(1),
    VLCOD      NUMERIC(18,4) DEFAULT 0,
    CONSTRAINT PK_FORMULAS_COD PRIMARY KEY (CODREF, CODIGO)
)';
        EXECUTE STATEMENT 'CREATE INDEX IDX_FORMULAS_COD_CODIGO ON FORMULAS_COD (CODIGO)';
    END
END^
SET TERM ; ^
