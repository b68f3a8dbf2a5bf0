-- What the demo town hall needs to send its eSocial tables and workers whole, filled where
-- still empty:
-- - its seat as the establishment of the S-1005 (CNAE 8411-6/00, public administration in
--   general: RAT 2%, FAP 1,0000), waiting to be sent;
-- - the rubric data of the pay items added after the first fill (the same rules: validity
--   from 2026-01, nature, type and incidences from the item's own marks);
-- - the accumulation mark of the public post (acumCargo of S-2200 and S-2206, required of
--   a public employer): no post of the demo may be accumulated.
INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, TIPO_INSC, INSCRICAO, NOME, CNAE, ALQ_CNAE, ALQ_FAP, ALQ_RAT, ES1005_16, SIT_ES) VALUES (1, 1, '1', '13927581000153', 'PAÇO MUNICIPAL', '8411600', '2', 1, 2, '2026-01', '0');
UPDATE TABREMDESC SET ES1010_16 = '2026-01' WHERE EMPRESA = 1 AND ES1010_16 IS NULL;
UPDATE TABREMDESC SET ES1010_21 = CASE WHEN TIPO = 0 THEN '1' ELSE '2' END WHERE EMPRESA = 1 AND ES1010_21 IS NULL;
UPDATE TABREMDESC SET ES1010_20 = CASE WHEN ES1010_21 = '1' THEN '1099' ELSE '9299' END WHERE EMPRESA = 1 AND ES1010_20 IS NULL;
UPDATE TABREMDESC SET ES1010_22 = CASE WHEN INSS = 'S' AND ES1010_21 = '1' THEN '11' ELSE '00' END WHERE EMPRESA = 1 AND ES1010_22 IS NULL;
UPDATE TABREMDESC SET ES1010_23 = CASE WHEN IR = 'S' AND ES1010_21 = '1' THEN '11' ELSE '9' END WHERE EMPRESA = 1 AND ES1010_23 IS NULL;
UPDATE TABREMDESC SET ES1010_24 = CASE WHEN FGTS = 'S' AND ES1010_21 = '1' THEN '11' ELSE '00' END WHERE EMPRESA = 1 AND ES1010_24 IS NULL;
UPDATE FUNCIONARIOS SET ES2200_ACUMCARGO = 'N' WHERE EMP = 1 AND ES2200_ACUMCARGO IS NULL;
