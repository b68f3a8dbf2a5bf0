-- Where an employee record came from when a program wrote it ("Importado Outro
-- Sistema", "Importado da Planilha"): the clerk reviews those rows before the first
-- payroll. Rows written before the column existed keep it empty.
ALTER TABLE FUNCIONARIOS ADD OBSERVACAO VARCHAR(50);
