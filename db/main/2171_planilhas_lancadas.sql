-- The worksheets of history items the maintenance console has added ("Verbas da
-- Planilha"): one row per company and worksheet, the worksheet known by the SHA-256 of
-- its items (employee, month, code, amount, sorted), so that the same worksheet run again
-- adds nothing a second time.
CREATE TABLE PLANILHAS_LANCADAS (
    EMPRESA     INTEGER NOT NULL,
    ASSINATURA  CHAR(64) NOT NULL,
    DATA        TIMESTAMP NOT NULL,
    ITENS       INTEGER NOT NULL,
    CONSTRAINT PK_PLANILHAS_LANCADAS PRIMARY KEY (EMPRESA, ASSINATURA)
);
