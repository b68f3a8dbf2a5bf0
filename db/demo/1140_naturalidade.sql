-- Birthplaces written as text by a former system for three demo employees who have no
-- IBGE town code yet: the console's "TabSheet10" lists them until a town is chosen.
UPDATE FUNCIONARIOS SET NATURALIDADE = 'SALVADOR' WHERE EMP = 1 AND CODIGO IN (1, 3) AND NATURALIDADE IS NULL;
UPDATE FUNCIONARIOS SET NATURALIDADE = 'FEIRA DE SANTANA' WHERE EMP = 1 AND CODIGO = 2 AND NATURALIDADE IS NULL;
