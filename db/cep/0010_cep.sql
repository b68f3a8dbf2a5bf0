-- The postal-code database "CEP.FDB" (one per installation, named by the BCOCEP line
-- of the client-database list): one row per street, read only by the postal-code
-- look-up. Delivered filled; these scripts build an empty one for tests and the demo.
CREATE TABLE CEP (
    ID_CEP           INTEGER NOT NULL,
    UFE_SG           VARCHAR(2),
    LOC_NO           VARCHAR(60),
    BAI_NO           VARCHAR(72),
    LOG_NO           VARCHAR(150),
    CEP              VARCHAR(16),
    LOG_COMPLEMENTO  VARCHAR(100),
    CONSTRAINT PK_CEP PRIMARY KEY (ID_CEP)
);

CREATE INDEX IDX_CEP_UF_LOCALIDADE ON CEP (UFE_SG, LOC_NO);
