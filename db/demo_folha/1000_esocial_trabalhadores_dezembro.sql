-- What the remuneration event (S-1200, layout S-1.3) requires of the December employees
-- (9 to 20), filled where still empty: the eSocial category (table 01: 101, employee under
-- the labour law, as their SEFIP category 01), the registration the admission declared
-- (matricula, the employee code in six digits like the others of the demo) and the degree
-- of exposure to harmful agents (1: no special retirement).
UPDATE FUNCIONARIOS SET ES2200_152 = '101' WHERE EMP = 1 AND CODIGO BETWEEN 9 AND 20 AND ES2200_152 IS NULL;
UPDATE FUNCIONARIOS SET ES2200_108 = LPAD(CAST(CODIGO AS VARCHAR(6)), 6, '0') WHERE EMP = 1 AND CODIGO BETWEEN 9 AND 20 AND ES2200_108 IS NULL;
UPDATE FUNCIONARIOS SET ES1200_70 = '1' WHERE EMP = 1 AND CODIGO BETWEEN 9 AND 20 AND ES1200_70 IS NULL;
