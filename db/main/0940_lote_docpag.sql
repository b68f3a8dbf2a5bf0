-- The bank document of a payment batch of a released month: count and net sent
-- (_ENV), accepted (_ACEITA) and rejected (_REJ) by the bank, payment date, bank,
-- remittance folder, status and remittance file number. One row per company, month
-- and batch.
CREATE TABLE LOTE_DOCPAG (
    EMPRESA       INTEGER NOT NULL,
    MESANO        CHAR(6) NOT NULL,
    LOTE          INTEGER NOT NULL,
    QUANT_ENV     INTEGER DEFAULT 0,
    VALOR_ENV     NUMERIC(18,4) DEFAULT 0,
    QUANT_ACEITA  INTEGER DEFAULT 0,
    VALOR_ACEITA  NUMERIC(18,4) DEFAULT 0,
    QUANT_REJ     INTEGER DEFAULT 0,
    VALOR_REJ     NUMERIC(18,4) DEFAULT 0,
    DATA_PAG      DATE,
    BANCO         CHAR(3),
    PASTA         VARCHAR(255),
    STATUS        SMALLINT DEFAULT 0,
    REMERSSA      VARCHAR(15),
    CONSTRAINT PK_LOTE_DOCPAG PRIMARY KEY (EMPRESA, MESANO, LOTE)
);
