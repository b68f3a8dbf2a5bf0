-- Schooling levels: FUNCIONARIOS.GRAU holds one of these codes ("Grau de Instrução").
-- The script also brings an existing database up to date at login: it creates the table
-- when missing and adds the codes it lacks, leaving the rows already there as they are.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'GRAUINSTRUCAO')) THEN
        EXECUTE STATEMENT '
CREATE TABLE GRAUINSTRUCAO (
    CODIGO      VARCHAR(2) NOT NULL,
    DESCRICAO   VARCHAR(60),
    CONSTRAINT PK_GRAUINSTRUCAO PRIMARY KEY (CODIGO)
)';
END^

-- The schooling levels of the RAIS and CAGED layouts (codes 1 to 11), written with two
-- digits as the registry stores them.
EXECUTE BLOCK AS
    DECLARE PROCEDURE GRAU (CODIGO VARCHAR(2), DESCRICAO VARCHAR(60)) AS
    BEGIN
        IF (NOT EXISTS (SELECT 1 FROM GRAUINSTRUCAO WHERE CODIGO = :CODIGO)) THEN
            INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES (:CODIGO, :DESCRICAO);
    END
BEGIN
    EXECUTE PROCEDURE GRAU ('01', 'Analfabeto');
    EXECUTE PROCEDURE GRAU ('02', 'Até o 5º ano incompleto do Ensino Fundamental');
    EXECUTE PROCEDURE GRAU ('03', '5º ano completo do Ensino Fundamental');
    EXECUTE PROCEDURE GRAU ('04', 'Do 6º ao 9º ano do Ensino Fundamental incompleto');
    EXECUTE PROCEDURE GRAU ('05', 'Ensino Fundamental completo');
    EXECUTE PROCEDURE GRAU ('06', 'Ensino Médio incompleto');
    EXECUTE PROCEDURE GRAU ('07', 'Ensino Médio completo');
    EXECUTE PROCEDURE GRAU ('08', 'Educação Superior incompleta');
    EXECUTE PROCEDURE GRAU ('09', 'Educação Superior completa');
    EXECUTE PROCEDURE GRAU ('10', 'Mestrado completo');
    EXECUTE PROCEDURE GRAU ('11', 'Doutorado completo');
END^
SET TERM ; ^
