-- The history header's totals once for a run of history item writes sent together
-- (FOLGERAL <- RDEGERAL), as 2101_folmes_totais_adiados.sql does for the month.
--
-- Each history item written recomputes its header from all the header's items
-- (FOLGERAL_TOTAIS, 0635_folgeral_totais.sql): a release sending an employee's items
-- in one block costs one recomputation of a growing set per item, where only the last
-- one is ever read. A block of history item writes may open with
-- FOLGERAL_TOTAIS_ADIA and close with FOLGERAL_TOTAIS_PENDENTES: in between, an item
-- only marks its header as owed, and the header is recomputed when an item of another
-- header comes and at the close. The header ends with the same figures as when each
-- item recomputes it, since they are computed from the same items; nothing else may
-- run between the opening and the close. Outside such a run (any other statement,
-- another workstation, a block that failed and was rolled back) every item
-- recomputes its header at once, as before.

SET TERM ^ ;

CREATE PROCEDURE FOLGERAL_TOTAIS_ADIA
AS
DECLARE VARIABLE R INTEGER;
BEGIN
    R = RDB$SET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_ADIADOS', '1');
END^

-- The history header an item changed: recomputed now, or marked as owed within a run.
CREATE PROCEDURE FOLGERAL_TOTAIS_ITEM (WMATFUN INTEGER, WEMPRESA INTEGER, WMESANO CHAR(6))
AS
DECLARE VARIABLE R INTEGER;
DECLARE VARIABLE CHAVE VARCHAR(40);
DECLARE VARIABLE DEVIDA VARCHAR(40);
BEGIN
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_ADIADOS') IS NULL) THEN
    BEGIN
        EXECUTE PROCEDURE FOLGERAL_TOTAIS(:WMATFUN, :WEMPRESA, :WMESANO);
        EXIT;
    END
    CHAVE = WMATFUN || '/' || WEMPRESA || '/' || WMESANO;
    DEVIDA = RDB$GET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_CHAVE');
    IF (DEVIDA IS NOT DISTINCT FROM CHAVE) THEN
        EXIT;
    IF (DEVIDA IS NOT NULL) THEN
        EXECUTE PROCEDURE FOLGERAL_TOTAIS(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_MATFUN') AS INTEGER),
                                          CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_EMPRESA') AS INTEGER),
                                          RDB$GET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_MESANO'));
    R = RDB$SET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_MATFUN', WMATFUN);
    R = RDB$SET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_EMPRESA', WEMPRESA);
    R = RDB$SET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_MESANO', WMESANO);
    R = RDB$SET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_CHAVE', CHAVE);
END^

-- Closes the run: the header still owed is recomputed, and items recompute at once again.
CREATE PROCEDURE FOLGERAL_TOTAIS_PENDENTES
AS
DECLARE VARIABLE R INTEGER;
DECLARE VARIABLE WMATFUN INTEGER;
DECLARE VARIABLE WEMPRESA INTEGER;
DECLARE VARIABLE WMESANO CHAR(6);
BEGIN
    R = RDB$SET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_ADIADOS', NULL);
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_CHAVE') IS NULL) THEN
        EXIT;
    WMATFUN = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_MATFUN') AS INTEGER);
    WEMPRESA = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_EMPRESA') AS INTEGER);
    WMESANO = RDB$GET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_MESANO');
    R = RDB$SET_CONTEXT('USER_TRANSACTION', 'FOLGERAL_TOTAIS_CHAVE', NULL);
    EXECUTE PROCEDURE FOLGERAL_TOTAIS(:WMATFUN, :WEMPRESA, :WMESANO);
END^

CREATE TRIGGER RDEGERAL_AIUD FOR RDEGERAL
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (NOT DELETING) THEN
        EXECUTE PROCEDURE FOLGERAL_TOTAIS_ITEM(NEW.MATFUN, NEW.EMPRESA, NEW.MESANO);
    IF (DELETING OR (UPDATING AND (OLD.MATFUN IS DISTINCT FROM NEW.MATFUN
                                   OR OLD.EMPRESA IS DISTINCT FROM NEW.EMPRESA
                                   OR OLD.MESANO IS DISTINCT FROM NEW.MESANO))) THEN
        EXECUTE PROCEDURE FOLGERAL_TOTAIS_ITEM(OLD.MATFUN, OLD.EMPRESA, OLD.MESANO);
END^

SET TERM ; ^
