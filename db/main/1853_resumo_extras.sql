-- Summary of a client's overtime by employee and month (MESANO year then month):
-- the values of items 110 and 125 of the history, written by the maintenance
-- console. CODIGO is the company of the row.
CREATE TABLE RESUMO_EXTRAS (
    CODIGO    SMALLINT NOT NULL,
    MAT       INTEGER NOT NULL,
    NOME      VARCHAR(50),
    MESANO    CHAR(6) NOT NULL,
    VALOR110  NUMERIC(9,2),
    VALOR125  NUMERIC(9,2),
    INSALUB   NUMERIC(9,2),
    CONSTRAINT PK_RESUMO_EXTRAS PRIMARY KEY (CODIGO, MAT, MESANO)
);
