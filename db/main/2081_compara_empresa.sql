-- The net-pay worksheet of the maintenance console holds one row per employee code;
-- the company of the row says whose employee it is, so that another company's run
-- does not write over it. Rows written before the column existed get the company when
-- only one company holds an employee of that code with the row's CPF (or of that code,
-- when the row has no CPF). Only rows still empty are touched.
ALTER TABLE COMPARA ADD EMPRESA INTEGER;

UPDATE COMPARA C SET C.EMPRESA = (SELECT MIN(F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = C.MATFUN
                                  AND (C.CPF IS NULL OR F.CPF = C.CPF))
WHERE C.EMPRESA IS NULL
  AND (SELECT COUNT(DISTINCT F.EMP) FROM FUNCIONARIOS F WHERE F.CODIGO = C.MATFUN
       AND (C.CPF IS NULL OR F.CPF = C.CPF)) = 1;
