-- What the demo's December employees need for the month to go out whole on the eSocial
-- screen, filled where still empty:
-- - a CPF for the two children of employee 14, whose payment (S-1210) declares the
--   dependants deducted from income tax by their CPF;
-- - the accumulation mark of the public post (acumCargo of S-2200 and S-2206, required of
--   a public employer): none of their posts may be accumulated.
UPDATE DEPENDENTES SET CPF = '48291357005' WHERE EMP = 1 AND MATFUN = 14 AND NOME = 'DAVI MOURA SANTOS' AND CPF IS NULL;
UPDATE DEPENDENTES SET CPF = '57310628462' WHERE EMP = 1 AND MATFUN = 14 AND NOME = 'LARA MOURA SANTOS' AND CPF IS NULL;
UPDATE FUNCIONARIOS SET ES2200_ACUMCARGO = 'N' WHERE EMP = 1 AND ES2200_ACUMCARGO IS NULL;
