-- The support console's test table TBTESTE (1810_tbteste.sql) has no place in a client's
-- database: nothing reads or writes it. Dropped where it is; nothing to do where it is not.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TBTESTE')) THEN
        EXECUTE STATEMENT 'DROP TABLE TBTESTE';
END^
SET TERM ; ^
