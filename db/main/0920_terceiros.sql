-- Self-employed service providers paid by the company. CNPJ is the provider's
-- company number when it is a firm (health and dental plans paid through the
-- payroll, for example).
CREATE TABLE TERCEIROS (
    CODIGO      INTEGER NOT NULL,
    NOME        VARCHAR(50),
    CPF         VARCHAR(11),
    CNPJ        VARCHAR(14),
    PIS         VARCHAR(11),
    ID_NAT      INTEGER,
    ID_OCUP     INTEGER,
    CONSTRAINT PK_TERCEIROS PRIMARY KEY (CODIGO)
);

CREATE INDEX IDX_TERCEIROS_NOME ON TERCEIROS (NOME);

CREATE GENERATOR GEN_TERCEIROS;

SET TERM ^ ;
CREATE TRIGGER TERCEIROS_BI FOR TERCEIROS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = GEN_ID(GEN_TERCEIROS, 1);
END^
SET TERM ; ^
