-- SEFIP worker categories (FUNCIONARIOS.CODCAT), with the codes of the SEFIP manual, and
-- the FGTS rate each category collects (PERFGTS, per cent; empty where the category has
-- no FGTS deposit).
-- The script also brings an existing database up to date at login: it creates the table
-- when missing and adds the codes it lacks, leaving the rows already there as they are.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SEFIPTABCAT')) THEN
        EXECUTE STATEMENT '
CREATE TABLE SEFIPTABCAT (
    CODIGO      VARCHAR(2) NOT NULL,
    DESCRICAO   VARCHAR(250),
    PERFGTS     NUMERIC(18,4),
    CONSTRAINT PK_SEFIPTABCAT PRIMARY KEY (CODIGO)
)';
END^

EXECUTE BLOCK AS
    DECLARE PROCEDURE CATEGORIA (CODIGO VARCHAR(2), DESCRICAO VARCHAR(250), PERFGTS NUMERIC(18,4)) AS
    BEGIN
        IF (NOT EXISTS (SELECT 1 FROM SEFIPTABCAT WHERE CODIGO = :CODIGO)) THEN
            INSERT INTO SEFIPTABCAT (CODIGO, DESCRICAO, PERFGTS) VALUES (:CODIGO, :DESCRICAO, :PERFGTS);
    END
BEGIN
    EXECUTE PROCEDURE CATEGORIA ('01', 'Empregado', 8);
    EXECUTE PROCEDURE CATEGORIA ('02', 'Trabalhador avulso', 8);
    EXECUTE PROCEDURE CATEGORIA ('03', 'Trabalhador não vinculado ao RGPS, mas com direito ao FGTS', 8);
    EXECUTE PROCEDURE CATEGORIA ('04', 'Empregado sob contrato de trabalho por prazo determinado (Lei nº 9.601/98)', 2);
    EXECUTE PROCEDURE CATEGORIA ('05', 'Contribuinte individual - Diretor não empregado com FGTS (Lei nº 8.036/90, art. 16)', 8);
    EXECUTE PROCEDURE CATEGORIA ('06', 'Empregado doméstico', 8);
    EXECUTE PROCEDURE CATEGORIA ('07', 'Menor aprendiz (Lei nº 10.097/2000)', 2);
    EXECUTE PROCEDURE CATEGORIA ('11', 'Contribuinte individual - Diretor não empregado e demais empresários sem FGTS', NULL);
    EXECUTE PROCEDURE CATEGORIA ('12', 'Demais agentes públicos', NULL);
    EXECUTE PROCEDURE CATEGORIA ('13', 'Contribuinte individual - Trabalhador autônomo ou equiparado, com contribuição sobre remuneração; associado à cooperativa de produção', NULL);
    EXECUTE PROCEDURE CATEGORIA ('14', 'Contribuinte individual - Trabalhador autônomo ou equiparado, com contribuição sobre salário-base', NULL);
    EXECUTE PROCEDURE CATEGORIA ('15', 'Contribuinte individual - Transportador autônomo, com contribuição sobre remuneração', NULL);
    EXECUTE PROCEDURE CATEGORIA ('16', 'Contribuinte individual - Transportador autônomo, com contribuição sobre salário-base', NULL);
    EXECUTE PROCEDURE CATEGORIA ('17', 'Contribuinte individual - Cooperado que presta serviços a empresas contratantes da cooperativa de trabalho', NULL);
    EXECUTE PROCEDURE CATEGORIA ('18', 'Contribuinte individual - Transportador cooperado que presta serviços a empresas contratantes da cooperativa de trabalho', NULL);
    EXECUTE PROCEDURE CATEGORIA ('19', 'Agente político', NULL);
    EXECUTE PROCEDURE CATEGORIA ('20', 'Servidor público ocupante, exclusivamente, de cargo em comissão; servidor público ocupante de cargo temporário', NULL);
    EXECUTE PROCEDURE CATEGORIA ('21', 'Servidor público titular de cargo efetivo, magistrado, membro do Ministério Público e do Tribunal e Conselho de Contas', NULL);
    EXECUTE PROCEDURE CATEGORIA ('22', 'Contribuinte individual - contratado por outro contribuinte individual equiparado a empresa, por produtor rural pessoa física ou por missão diplomática', NULL);
    EXECUTE PROCEDURE CATEGORIA ('23', 'Contribuinte individual - Transportador autônomo contratado por outro contribuinte individual equiparado a empresa, por produtor rural pessoa física ou por missão diplomática', NULL);
    EXECUTE PROCEDURE CATEGORIA ('24', 'Contribuinte individual - Cooperado que presta serviços a entidade beneficente isenta da cota patronal ou a pessoa física, por intermédio da cooperativa de trabalho', NULL);
    EXECUTE PROCEDURE CATEGORIA ('25', 'Contribuinte individual - Transportador cooperado que presta serviços a entidade beneficente isenta da cota patronal ou a pessoa física, por intermédio da cooperativa de trabalho', NULL);
    EXECUTE PROCEDURE CATEGORIA ('26', 'Dirigente sindical, em relação ao adicional pago pelo sindicato; magistrado classista temporário da Justiça do Trabalho; magistrado dos Tribunais Regionais Eleitorais', NULL);
END^
SET TERM ; ^
