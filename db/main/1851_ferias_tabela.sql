-- Days of vacation to pay by the days of a period (DE_DIAS to ATE_DIAS, both
-- inclusive), filled by the maintenance console.
CREATE TABLE FERIAS_TABELA (
    DE_DIAS   INTEGER NOT NULL,
    ATE_DIAS  INTEGER NOT NULL,
    PAGAR     INTEGER NOT NULL
);

CREATE INDEX IDX_FERIAS_TABELA_DIAS ON FERIAS_TABELA (DE_DIAS);
