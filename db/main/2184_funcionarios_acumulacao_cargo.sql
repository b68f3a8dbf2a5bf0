-- Whether the public post, job or function the worker holds may be held together with
-- another (acumCargo of the admission, S-2200, and of the contract change, S-2206): "S" or
-- "N". The layout requires it of an employer of the public administration. Rows written
-- before keep it empty until the clerk fills it in.
ALTER TABLE FUNCIONARIOS ADD ES2200_ACUMCARGO CHAR(1);
