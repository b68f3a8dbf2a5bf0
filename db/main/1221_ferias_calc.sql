-- Vacation counts of a termination by the days since the last acquisition end (or the
-- admission): DE to ATE days give VENCIDA due periods and PROPOR proportional twelfths
-- (a fraction of 15 days or more counts as a month). Created and filled when missing;
-- the clerk may change the rows.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'FERIAS_CALC')) THEN
        EXECUTE STATEMENT '
CREATE TABLE FERIAS_CALC (
    DE       INTEGER NOT NULL,
    ATE      INTEGER NOT NULL,
    VENCIDA  INTEGER DEFAULT 0,
    PROPOR   INTEGER DEFAULT 0,
    CONSTRAINT PK_FERIAS_CALC PRIMARY KEY (DE)
)';
END^
SET TERM ; ^

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE V INTEGER;
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE DE INTEGER;
DECLARE VARIABLE ATE INTEGER;
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM FERIAS_CALC)) THEN
    BEGIN
        V = 0;
        WHILE (V <= 2) DO
        BEGIN
            M = 0;
            WHILE (M <= 12) DO
            BEGIN
                DE = V * 365 + IIF(M = 0, 0, M * 30 - 15);
                ATE = V * 365 + IIF(M = 12, 364, M * 30 + 14);
                INSERT INTO FERIAS_CALC (DE, ATE, VENCIDA, PROPOR) VALUES (:DE, :ATE, :V, :M);
                M = M + 1;
            END
            V = V + 1;
        END
        INSERT INTO FERIAS_CALC (DE, ATE, VENCIDA, PROPOR) VALUES (1095, 999999, 3, 0);
    END
END^
SET TERM ; ^
