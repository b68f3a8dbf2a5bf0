-- Extra account credits: people the company pays by account credit beside its payroll
-- (a court-ordered pension, a grant), each a standing credit of VALOR to the account
-- AGENCIA / TIPO / CONTA-CONTA_DIG at BANCO. The salary-credit files of that bank carry
-- them after the payroll's rows: Bradesco's own 200-position layout as a detail with
-- code 000000, Caixa's payment file as a line under CODIGOCXA (the code Caixa knows the
-- person by) with "FPAG" + MESANO as its reference. DEP 0 ("Sim") credits the row,
-- 1 ("Não") keeps it out of the files.
--
-- ENVIO_MESANO and ENVIO_LOTE record the payroll month and batch of the last file that
-- carried the row, written with that file's record: a second batch's file of the same
-- month leaves the row out (it was already credited), a new file of the same batch
-- carries it again.
CREATE TABLE CRED_CONTA (
    CODIGO        INTEGER NOT NULL,
    EMPRESA       INTEGER NOT NULL,
    CODIGOCXA     INTEGER,
    BANCO         VARCHAR(4),
    AGENCIA       VARCHAR(6),
    TIPO          VARCHAR(5),
    CONTA         VARCHAR(12),
    CONTA_DIG     VARCHAR(1),
    NOME          VARCHAR(40),
    VALOR         NUMERIC(18,4) DEFAULT 0 NOT NULL,
    MESANO        VARCHAR(6),
    DEP           SMALLINT DEFAULT 0 NOT NULL,
    ENVIO_MESANO  VARCHAR(6),
    ENVIO_LOTE    INTEGER,
    CONSTRAINT PK_CRED_CONTA PRIMARY KEY (CODIGO)
);

CREATE INDEX IX_CRED_CONTA_EMPRESA ON CRED_CONTA (EMPRESA);

CREATE GENERATOR GEN_CRED_CONTA;

SET TERM ^ ;
CREATE TRIGGER CRED_CONTA_BI FOR CRED_CONTA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = GEN_ID(GEN_CRED_CONTA, 1);
END^
SET TERM ; ^
