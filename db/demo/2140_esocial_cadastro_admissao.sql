-- What the admission (S-2200) and the registry and contract changes (S-2205, S-2206) of
-- layout S-1.3 require of the demo town hall's employees, filled where still empty:
-- the IBGE code of the town of their address (the town hall's own, codMunic), the
-- statutory servants' type of provision (1: appointment to an effective post) and date of
-- entry (their admission), and the labour-law employees' admission type, indicator, working
-- regime, nature of activity (1 each: admission, normal, subordinate, urban) and union.
UPDATE FUNCIONARIOS f SET f.ES2200_25 = (SELECT e.CODIBGE FROM EMPRESA e WHERE e.CODIGO = f.EMP)
 WHERE f.EMP = 1 AND f.ES2200_25 IS NULL AND f.ENDERECO IS NOT NULL AND f.NOMCID = 'VALE DO RIO CLARO';
UPDATE FUNCIONARIOS SET ES2200_142 = '1' WHERE EMP = 1 AND ES2200_109 = '2' AND ES2200_142 IS NULL;
UPDATE FUNCIONARIOS SET ES2200_145 = ADMISSAO WHERE EMP = 1 AND ES2200_109 = '2' AND ES2200_145 IS NULL;
UPDATE FUNCIONARIOS SET ES2200_116 = '1' WHERE EMP = 1 AND ES2200_109 = '1' AND ES2200_116 IS NULL;
UPDATE FUNCIONARIOS SET ES2200_117 = '1' WHERE EMP = 1 AND ES2200_109 = '1' AND ES2200_117 IS NULL;
UPDATE FUNCIONARIOS SET ES2200_118 = '1' WHERE EMP = 1 AND ES2200_109 = '1' AND ES2200_118 IS NULL;
UPDATE FUNCIONARIOS SET ES2200_119 = '1' WHERE EMP = 1 AND ES2200_109 = '1' AND ES2200_119 IS NULL;
UPDATE FUNCIONARIOS SET CNPJSIND = '05714823000100' WHERE EMP = 1 AND ES2200_109 = '1' AND CNPJSIND IS NULL;
