-- Schooling levels: FUNCIONARIOS.GRAU holds one of these codes ("Grau de Instrução").
CREATE TABLE GRAUINSTRUCAO (
    CODIGO      VARCHAR(2) NOT NULL,
    DESCRICAO   VARCHAR(60),
    CONSTRAINT PK_GRAUINSTRUCAO PRIMARY KEY (CODIGO)
);

-- The schooling levels of the RAIS and CAGED layouts (codes 1 to 11), written with two
-- digits as the registry stores them.
INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('01', 'Analfabeto');
INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('02', 'Até o 5º ano incompleto do Ensino Fundamental');
INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('03', '5º ano completo do Ensino Fundamental');
INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('04', 'Do 6º ao 9º ano incompleto do Ensino Fundamental');
INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('05', 'Ensino Fundamental completo');
INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('06', 'Ensino Médio incompleto');
INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('07', 'Ensino Médio completo');
INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('08', 'Educação Superior incompleta');
INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('09', 'Educação Superior completa');
INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('10', 'Mestrado completo');
INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('11', 'Doutorado completo');
