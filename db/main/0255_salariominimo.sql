-- History of the national minimum wage, one row per period of validity.
CREATE TABLE SALARIOMINIMO (
    DATAINI     DATE NOT NULL,
    DATAFINAL   DATE NOT NULL,
    VALOR       NUMERIC(18,4) NOT NULL,
    SIGLA       VARCHAR(10),
    CONSTRAINT PK_SALARIOMINIMO PRIMARY KEY (DATAINI, DATAFINAL)
);
