-- The foreign worker's condition in Brazil (FUNCIONARIOS.ES2200_80, eSocial
-- "classTrabEstrang"), with the eSocial codes.
-- The script also brings an existing database up to date at login: it creates the table
-- when missing and adds the codes it lacks, leaving the rows already there as they are.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TB_ESTRANG')) THEN
        EXECUTE STATEMENT '
CREATE TABLE TB_ESTRANG (
    CODIGO      VARCHAR(2) NOT NULL,
    DESCRICAO   VARCHAR(150),
    CONSTRAINT PK_TB_ESTRANG PRIMARY KEY (CODIGO)
)';
END^

EXECUTE BLOCK AS
    DECLARE PROCEDURE CONDICAO (CODIGO VARCHAR(2), DESCRICAO VARCHAR(150)) AS
    BEGIN
        IF (NOT EXISTS (SELECT 1 FROM TB_ESTRANG WHERE CODIGO = :CODIGO)) THEN
            INSERT INTO TB_ESTRANG (CODIGO, DESCRICAO) VALUES (:CODIGO, :DESCRICAO);
    END
BEGIN
    EXECUTE PROCEDURE CONDICAO ('1', 'Visto permanente');
    EXECUTE PROCEDURE CONDICAO ('2', 'Visto temporário');
    EXECUTE PROCEDURE CONDICAO ('3', 'Asilado');
    EXECUTE PROCEDURE CONDICAO ('4', 'Refugiado');
    EXECUTE PROCEDURE CONDICAO ('5', 'Solicitante de refúgio');
    EXECUTE PROCEDURE CONDICAO ('6', 'Residente em país fronteiriço ao Brasil');
    EXECUTE PROCEDURE CONDICAO ('7', 'Deficiente físico e com mais de 51 anos');
    EXECUTE PROCEDURE CONDICAO ('8', 'Com residência provisória e anistiado, em situação regular');
    EXECUTE PROCEDURE CONDICAO ('9', 'Permanência no Brasil em razão de filhos ou cônjuge brasileiros');
    EXECUTE PROCEDURE CONDICAO ('10', 'Beneficiado pelo acordo entre países do Mercosul');
    EXECUTE PROCEDURE CONDICAO ('11', 'Dependente de agente diplomático ou consular de país que mantém convênio de reciprocidade');
    EXECUTE PROCEDURE CONDICAO ('12', 'Beneficiado pelo Tratado de Amizade, Cooperação e Consulta entre Brasil e Portugal');
END^
SET TERM ; ^
