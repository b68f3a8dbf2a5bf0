-- Municipalities of the IBGE with their state and the general postal code of the
-- town; the company and employee records take their city code from here.
CREATE TABLE CIDADES_IBGE (
    CODIGO      VARCHAR(7) NOT NULL,
    UF          CHAR(2),
    CIDADE      VARCHAR(50),
    CEP_PADRAO  VARCHAR(8),
    CONSTRAINT PK_CIDADES_IBGE PRIMARY KEY (CODIGO)
);

CREATE INDEX IDX_CIDADES_IBGE_CIDADE ON CIDADES_IBGE (CIDADE);
CREATE INDEX IDX_CIDADES_IBGE_UF ON CIDADES_IBGE (UF, CIDADE);
