-- The other employment links (VINCULOS: a person's pay bases and taxes at another employer,
-- keyed by CPF) hold people, not a shared table: a report reads the links of the people
-- the company of its attachment employs, as every other view of people's rows.
CREATE VIEW RU_VINCULOS AS SELECT * FROM VINCULOS V
 WHERE EXISTS (SELECT 1 FROM FUNCIONARIOS F
                WHERE F.CPF = V.CPF
                  AND F.EMP = (SELECT R.EMPRESA FROM RELATORIO_CONEXAO R WHERE R.CONEXAO = CURRENT_CONNECTION));

GRANT SELECT ON RU_VINCULOS TO USER ZUZAZ_RELATORIO;
