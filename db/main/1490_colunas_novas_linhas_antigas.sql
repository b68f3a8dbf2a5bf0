-- Rows a client database held before some columns existed: the columns were added with a
-- default that only rows written afterwards received, so older rows read empty where
-- every newer row has the default. They get what a row written today would get. Only
-- rows still empty are touched, so running this again changes nothing.
UPDATE RESCISOES_DIREITOS SET TIPO = 0 WHERE TIPO IS NULL;
UPDATE RESCISOES_DIREITOS SET VALORPG = 0 WHERE VALORPG IS NULL;
UPDATE RESCISOES_DIREITOS SET VALOR_1 = 0 WHERE VALOR_1 IS NULL;
UPDATE RESCISOES_DIREITOS SET VALOR_2 = 0 WHERE VALOR_2 IS NULL;
UPDATE RESCISOES_DIREITOS SET ALTERAR = 0 WHERE ALTERAR IS NULL;
UPDATE RESCISOES_DIREITOS SET QUANT = 0 WHERE QUANT IS NULL;
UPDATE RESCISOES_DIREITOS SET DED_PAG = 'N' WHERE DED_PAG IS NULL;
UPDATE RESCISOES_DIREITOS SET QTDPAG = 0 WHERE QTDPAG IS NULL;
UPDATE S_1299 SET ES1299_19 = 'N' WHERE ES1299_19 IS NULL;
UPDATE S_1299 SET ES1299_20 = 'N' WHERE ES1299_20 IS NULL;
UPDATE S_1299 SET ES1299_21 = 'N' WHERE ES1299_21 IS NULL;
UPDATE S_1299 SET ES1299_22 = 'N' WHERE ES1299_22 IS NULL;
UPDATE S_1299 SET ES1299_23 = 'N' WHERE ES1299_23 IS NULL;
UPDATE S_1299 SET ES1299_24 = 'N' WHERE ES1299_24 IS NULL;

-- Leave, medical-examination and accident records keyed before they carried the company:
-- the company of the employee, where only one company of the database has that employee
-- code. Where two companies share the code the row stays empty and is read, as before,
-- as a row of the company it is opened from.
UPDATE S_2230 s SET s.EMPRESA = (SELECT MIN(f.EMP) FROM FUNCIONARIOS f WHERE f.CODIGO = s.MATFUN)
 WHERE s.EMPRESA IS NULL
   AND (SELECT COUNT(*) FROM FUNCIONARIOS f WHERE f.CODIGO = s.MATFUN) = 1;
UPDATE S_2220 s SET s.EMPRESA = (SELECT MIN(f.EMP) FROM FUNCIONARIOS f WHERE f.CODIGO = s.MATFUN)
 WHERE s.EMPRESA IS NULL
   AND (SELECT COUNT(*) FROM FUNCIONARIOS f WHERE f.CODIGO = s.MATFUN) = 1;
UPDATE S_2210 s SET s.EMPRESA = (SELECT MIN(f.EMP) FROM FUNCIONARIOS f WHERE f.CODIGO = s.MATFUN)
 WHERE s.EMPRESA IS NULL
   AND (SELECT COUNT(*) FROM FUNCIONARIOS f WHERE f.CODIGO = s.MATFUN) = 1;
