-- The MANAD file's registers. CONTADOR: the accountant responsible for the file (its
-- register 0050); ORMEDA: the software house responsible for it (register 0100); MANAD:
-- each worker ever selected for the file, with the date of inclusion (his admission).
-- All three belong to a company: the file of one company declares its own people.
CREATE TABLE CONTADOR (
    CODIGO        INTEGER NOT NULL,
    EMPRESA       INTEGER NOT NULL,
    NOME          VARCHAR(60),
    CNPJ          VARCHAR(14),
    CPF           VARCHAR(11),
    CRC           VARCHAR(11),
    INICIO        DATE,
    FINAL         DATE,
    ENDERECO      VARCHAR(50),
    NUM           VARCHAR(6),
    COMPL         VARCHAR(40),
    BAIRRO        VARCHAR(40),
    CEP           VARCHAR(8),
    UF            VARCHAR(2),
    CAIXA_POSTAL  VARCHAR(8),
    FONE          VARCHAR(10),
    EMAIL         VARCHAR(60),
    CONSTRAINT PK_CONTADOR PRIMARY KEY (CODIGO)
);
CREATE INDEX IDX_CONTADOR_EMPRESA ON CONTADOR (EMPRESA);
CREATE GENERATOR GEN_CONTADOR;

SET TERM ^ ;
CREATE TRIGGER CONTADOR_BI FOR CONTADOR
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL) THEN
        NEW.CODIGO = GEN_ID(GEN_CONTADOR, 1);
END^
SET TERM ; ^

CREATE TABLE ORMEDA (
    CNPJ      VARCHAR(14) NOT NULL,
    EMPRESA   INTEGER NOT NULL,
    RSOCIAL   VARCHAR(60),
    CARGO     VARCHAR(40),
    INICIO    DATE,
    FINAL     DATE,
    CPF       VARCHAR(11),
    FONE      VARCHAR(10),
    FAX       VARCHAR(10),
    EMAIL     VARCHAR(60),
    CONSTRAINT PK_ORMEDA PRIMARY KEY (CNPJ, EMPRESA)
);

CREATE TABLE MANAD (
    CODIGO    INTEGER NOT NULL,
    EMPRESA   INTEGER NOT NULL,
    DTINC     DATE,
    CONSTRAINT PK_MANAD PRIMARY KEY (CODIGO, EMPRESA)
);
