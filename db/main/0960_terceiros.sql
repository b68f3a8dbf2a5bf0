-- Self-employed service providers paid by the company; the pay-item catalogue
-- links an item to one of them (TABREMDESC.COD_TERCEIRO). Created only when the
-- payments' scripts have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TERCEIROS')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE TERCEIROS (
    CODIGO     INTEGER NOT NULL,
    NOME       VARCHAR(60),
    CPF        VARCHAR(14),
    CONSTRAINT PK_TERCEIROS PRIMARY KEY (CODIGO)
)';

    END
END^
SET TERM ; ^
