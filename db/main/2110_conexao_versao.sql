-- A program older than the database is stopped when it connects, before it writes.
-- Every attachment of this program declares, as its process name, "Zuzaz esquema "
-- followed by the last script of this folder that it ships; the database admits it when
-- that is not before the last script it records (ATUALIZACAO_BANCO). A program of the
-- versions before the record of scripts declares nothing, and a workstation on a server
-- sends the path of its program instead, ending in "zuzaz" or "zuzaz.exe": refused too.
-- Everything else (isql, gbak, the office's own tools) is let in, a database that records
-- nothing lets everyone in, and a failure of the check itself lets the attachment in: the
-- trigger never shuts maintenance out. SYSDBA can also attach with the database triggers
-- off (isql -nodbtriggers).
CREATE EXCEPTION ZUZAZ_VERSAO_ANTIGA 'Este banco de dados foi atualizado por uma versão mais nova do Zuzaz. Instale neste computador a versão mais nova antes de entrar: esta não pode gravar nele.';

SET TERM ^ ;
CREATE TRIGGER ATUALIZACAO_BANCO_CONEXAO ACTIVE ON CONNECT POSITION 0 AS
DECLARE VARIABLE PROCESSO VARCHAR(255);
DECLARE VARIABLE EXIGIDO VARCHAR(80);
DECLARE VARIABLE RECUSA SMALLINT = 0;
BEGIN
    BEGIN
        PROCESSO = COALESCE(RDB$GET_CONTEXT('SYSTEM', 'CLIENT_PROCESS'), '');
        SELECT MAX(SCRIPT) FROM ATUALIZACAO_BANCO INTO :EXIGIDO;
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
