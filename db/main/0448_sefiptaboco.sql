-- SEFIP occurrence codes (FUNCIONARIOS.CODOCO): exposure to harmful agents and, from 05
-- on, a worker with more than one employment link. ALQ_RAT is the extra rate of the
-- special retirement the exposure gives (12, 9 and 6 per cent for 15, 20 and 25 years).
-- The script also brings an existing database up to date at login: it creates the table
-- when missing and adds the codes it lacks, leaving the rows already there as they are.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SEFIPTABOCO')) THEN
        EXECUTE STATEMENT '
CREATE TABLE SEFIPTABOCO (
    CODIGO      VARCHAR(2) NOT NULL,
    DESCRICAO   VARCHAR(100),
    ALQ_RAT     NUMERIC(9,2) DEFAULT 0,
    CONSTRAINT PK_SEFIPTABOCO PRIMARY KEY (CODIGO)
)';
END^

EXECUTE BLOCK AS
    DECLARE PROCEDURE OCORRENCIA (CODIGO VARCHAR(2), DESCRICAO VARCHAR(100), ALQ_RAT NUMERIC(9,2)) AS
    BEGIN
        IF (NOT EXISTS (SELECT 1 FROM SEFIPTABOCO WHERE CODIGO = :CODIGO)) THEN
            INSERT INTO SEFIPTABOCO (CODIGO, DESCRICAO, ALQ_RAT) VALUES (:CODIGO, :DESCRICAO, :ALQ_RAT);
    END
BEGIN
    EXECUTE PROCEDURE OCORRENCIA ('01', 'Não exposição a agente nocivo (trabalhador já esteve exposto)', 0);
    EXECUTE PROCEDURE OCORRENCIA ('02', 'Exposição a agente nocivo (aposentadoria especial aos 15 anos)', 12);
    EXECUTE PROCEDURE OCORRENCIA ('03', 'Exposição a agente nocivo (aposentadoria especial aos 20 anos)', 9);
    EXECUTE PROCEDURE OCORRENCIA ('04', 'Exposição a agente nocivo (aposentadoria especial aos 25 anos)', 6);
    EXECUTE PROCEDURE OCORRENCIA ('05', 'Mais de um vínculo: não exposição a agente nocivo', 0);
    EXECUTE PROCEDURE OCORRENCIA ('06', 'Mais de um vínculo: exposição (aposentadoria especial aos 15 anos)', 12);
    EXECUTE PROCEDURE OCORRENCIA ('07', 'Mais de um vínculo: exposição (aposentadoria especial aos 20 anos)', 9);
    EXECUTE PROCEDURE OCORRENCIA ('08', 'Mais de um vínculo: exposição (aposentadoria especial aos 25 anos)', 6);
END^
SET TERM ; ^
