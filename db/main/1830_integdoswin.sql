-- Work list of the migration from the DOS version: one row per DOS employee, with the
-- DOS sector, job and salary and the sector, job, level and salary of this system
-- chosen for them. DATAIMP is the day the employee record was written (empty: not yet).
CREATE TABLE INTEGDOSWIN (
    CODIGO    INTEGER NOT NULL,
    EMPRESA   INTEGER NOT NULL,
    NOME      VARCHAR(40),
    CODSET    VARCHAR(4),
    NOVSET    VARCHAR(9),
    CODFUN    VARCHAR(3),
    SALARIO   NUMERIC(18,2) DEFAULT 0,
    NOVFUN    VARCHAR(5),
    NIVEL     INTEGER,
    NOVSAL    NUMERIC(18,2),
    DATAIMP   DATE,
    CODAFT    SMALLINT DEFAULT 0,
    CODCBO    VARCHAR(6),
    CBOSEFIP  VARCHAR(5),
    CONSTRAINT PK_INTEGDOSWIN PRIMARY KEY (CODIGO, EMPRESA)
);

CREATE INDEX IDX_INTEGDOSWIN_FUN ON INTEGDOSWIN (CODFUN, SALARIO);
