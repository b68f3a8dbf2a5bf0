-- Tax allocation units of the demo company: the administration and health at the
-- town hall's inscription, education at the education fund's; each employee's
-- unit follows his secretariat.
INSERT INTO TAB_LOTTRIB (CODIGO, EMPRESA, DESCRICAO, ES1020_10) VALUES (1, 1, 'ADMINISTRAÇÃO E SAÚDE', '13927581000153');
INSERT INTO TAB_LOTTRIB (CODIGO, EMPRESA, DESCRICAO, ES1020_10) VALUES (2, 1, 'EDUCAÇÃO - FUNDEB', '13927581000234');
UPDATE FUNCIONARIOS SET ES1200_47 = CASE WHEN SUBSTRING(SETOR FROM 1 FOR 3) = '002' THEN 2 ELSE 1 END WHERE EMP = 1;
ALTER SEQUENCE GEN_TAB_LOTTRIB RESTART WITH 2;
