-- The version check at connect counts only the scripts of this folder: the demo client's
-- rows are recorded in ATUALIZACAO_BANCO too, under their folder ("demo/...", "demo_out/..."),
-- and such a name sorts after every script of this folder.
SET TERM ^ ;
CREATE TRIGGER ATUALIZACAO_BANCO_CONEXAO ACTIVE ON CONNECT POSITION 0 AS
DECLARE VARIABLE PROCESSO VARCHAR(255);
DECLARE VARIABLE EXIGIDO VARCHAR(80);
DECLARE VARIABLE RECUSA SMALLINT = 0;
BEGIN
    BEGIN
        PROCESSO = COALESCE(RDB$GET_CONTEXT('SYSTEM', 'CLIENT_PROCESS'), '');
        SELECT MAX(SCRIPT) FROM ATUALIZACAO_BANCO WHERE SCRIPT NOT CONTAINING '/' INTO :EXIGIDO;
        IF (EXIGIDO IS NOT NULL) THEN
        BEGIN
            IF (PROCESSO STARTING WITH 'Zuzaz esquema ') THEN
            BEGIN
                IF (TRIM(SUBSTRING(PROCESSO FROM 15)) < TRIM(EXIGIDO)) THEN
                    RECUSA = 1;
            END
            ELSE IF (LOWER(PROCESSO) LIKE '%zuzaz' OR LOWER(PROCESSO) LIKE '%zuzaz.exe') THEN
                RECUSA = 1;
        END
        WHEN ANY DO
            RECUSA = 0;
    END
    IF (RECUSA = 1) THEN
        EXCEPTION ZUZAZ_VERSAO_ANTIGA;
END^
SET TERM ; ^
