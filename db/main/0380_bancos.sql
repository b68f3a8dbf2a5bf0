-- Banks: three-digit bank number, name and remittance layout (PADRAO 0 the bank's
-- own, 1 CNAB 240) with the last remittance file number (ARQUIVO).
CREATE TABLE BANCOS (
    CODIGO      CHAR(3) NOT NULL,
    DESCRICAO   VARCHAR(60),
    LAYOUT      VARCHAR(3),
    PADRAO      INTEGER DEFAULT 0,
    ARQUIVO     INTEGER DEFAULT 0,
    TIPOSERV    CHAR(2),
    FORMALAN    CHAR(2),
    CONSTRAINT PK_BANCOS PRIMARY KEY (CODIGO)
);
