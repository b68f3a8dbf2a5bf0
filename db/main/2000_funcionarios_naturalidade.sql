-- The birthplace as a former system wrote it (the town's name, as text). The console
-- lists the employees who have it but no IBGE code of the town of birth (ES2200_25),
-- so that the code is chosen once for every employee born in the same town. Rows
-- written before the column existed keep it empty.
ALTER TABLE FUNCIONARIOS ADD NATURALIDADE VARCHAR(50);
