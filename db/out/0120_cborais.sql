-- Occupations of the CBO as the RAIS knows them. GRUPO "00" (or empty) marks the
-- group rows; the occupations carry the code of their group.
CREATE TABLE CBORAIS (
    CODCBO      VARCHAR(6) NOT NULL,
    DESCCBO     VARCHAR(150),
    GRUPO       CHAR(2),
    CONSTRAINT PK_CBORAIS PRIMARY KEY (CODCBO)
);

CREATE INDEX IDX_CBORAIS_GRUPO ON CBORAIS (GRUPO);
CREATE INDEX IDX_CBORAIS_DESCCBO ON CBORAIS (DESCCBO);
