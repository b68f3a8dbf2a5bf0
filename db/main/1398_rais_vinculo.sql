-- RAIS link types (FUNCIONARIOS.RAIS_VINC), with the codes of the RAIS manual.
-- The script also brings an existing database up to date at login: it creates the table
-- when missing and adds the codes it lacks, leaving the rows already there as they are.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RAIS_VINCULO')) THEN
        EXECUTE STATEMENT '
CREATE TABLE RAIS_VINCULO (
    CODIGO      INTEGER NOT NULL,
    DESCRICAO   VARCHAR(200),
    CONSTRAINT PK_RAIS_VINCULO PRIMARY KEY (CODIGO)
)';
END^

EXECUTE BLOCK AS
    DECLARE PROCEDURE VINCULO (CODIGO INTEGER, DESCRICAO VARCHAR(200)) AS
    BEGIN
        IF (NOT EXISTS (SELECT 1 FROM RAIS_VINCULO WHERE CODIGO = :CODIGO)) THEN
            INSERT INTO RAIS_VINCULO (CODIGO, DESCRICAO) VALUES (:CODIGO, :DESCRICAO);
    END
BEGIN
    EXECUTE PROCEDURE VINCULO (10, 'Trabalhador urbano, empregador pessoa jurídica, CLT, prazo indeterminado');
    EXECUTE PROCEDURE VINCULO (15, 'Trabalhador urbano, empregador pessoa física, CLT, prazo indeterminado');
    EXECUTE PROCEDURE VINCULO (20, 'Trabalhador rural, empregador pessoa jurídica, Lei nº 5.889/73, prazo indeterminado');
    EXECUTE PROCEDURE VINCULO (25, 'Trabalhador rural, empregador pessoa física, Lei nº 5.889/73, prazo indeterminado');
    EXECUTE PROCEDURE VINCULO (30, 'Servidor do Regime Jurídico Único e militar, vinculado a regime próprio de previdência');
    EXECUTE PROCEDURE VINCULO (31, 'Servidor do Regime Jurídico Único e militar, vinculado ao Regime Geral de Previdência Social');
    EXECUTE PROCEDURE VINCULO (35, 'Servidor público não efetivo (demissível ad nutum ou admitido por legislação especial, não CLT)');
    EXECUTE PROCEDURE VINCULO (40, 'Trabalhador avulso, com depósito de FGTS');
    EXECUTE PROCEDURE VINCULO (50, 'Trabalhador temporário (Lei nº 6.019/74)');
    EXECUTE PROCEDURE VINCULO (55, 'Aprendiz (art. 428 da CLT)');
    EXECUTE PROCEDURE VINCULO (60, 'Trabalhador urbano, empregador pessoa jurídica, CLT, tempo determinado ou obra certa');
    EXECUTE PROCEDURE VINCULO (65, 'Trabalhador urbano, empregador pessoa física, CLT, tempo determinado ou obra certa');
    EXECUTE PROCEDURE VINCULO (70, 'Trabalhador rural, empregador pessoa jurídica, Lei nº 5.889/73, prazo determinado');
    EXECUTE PROCEDURE VINCULO (75, 'Trabalhador rural, empregador pessoa física, Lei nº 5.889/73, prazo determinado');
    EXECUTE PROCEDURE VINCULO (80, 'Diretor sem vínculo empregatício com recolhimento de FGTS, ou dirigente sindical');
    EXECUTE PROCEDURE VINCULO (90, 'Contrato por prazo determinado (Lei nº 9.601/98)');
    EXECUTE PROCEDURE VINCULO (95, 'Contrato por tempo determinado (Lei nº 8.745/93)');
    EXECUTE PROCEDURE VINCULO (96, 'Contrato por prazo determinado, regido por lei estadual');
    EXECUTE PROCEDURE VINCULO (97, 'Contrato por prazo determinado, regido por lei municipal');
END^
SET TERM ; ^
