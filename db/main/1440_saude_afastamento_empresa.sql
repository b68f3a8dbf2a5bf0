-- The company of the occupational-health and leave records: employee codes are unique
-- only within a company, so the ASO records (S_2220), the work-accident records (S_2210)
-- and the leaves (S_2230) carry the company they were keyed in. Rows written before
-- the column existed keep it empty and are read as rows of the employee's company.
-- The accident type of a work-accident record takes a code of eSocial table 24 whole
-- (up to nine characters).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'S_2230' AND RDB$FIELD_NAME = 'EMPRESA')) THEN
        EXECUTE STATEMENT 'ALTER TABLE S_2230 ADD EMPRESA INTEGER';
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'S_2220' AND RDB$FIELD_NAME = 'EMPRESA')) THEN
        EXECUTE STATEMENT 'ALTER TABLE S_2220 ADD EMPRESA INTEGER';
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'S_2210' AND RDB$FIELD_NAME = 'EMPRESA')) THEN
        EXECUTE STATEMENT 'ALTER TABLE S_2210 ADD EMPRESA INTEGER';
    IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS rf
                JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE
                WHERE rf.RDB$RELATION_NAME = 'S_2210' AND rf.RDB$FIELD_NAME = 'TIPO_ACIDENTE'
                  AND f.RDB$CHARACTER_LENGTH < 9)) THEN
        EXECUTE STATEMENT 'ALTER TABLE S_2210 ALTER TIPO_ACIDENTE TYPE VARCHAR(9)';
END^
SET TERM ; ^
