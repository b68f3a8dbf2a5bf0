-- A calculated item of the month the clerk altered on the calculation screen: it became
-- a hand item (TIPO 1) with ALTERADO "S", and the calculation keeps its value instead of
-- writing the calculated one over it. Empty or "N" on every other row (rows made before
-- this column are hand or calculated items as they were).
ALTER TABLE RDEMES ADD ALTERADO CHAR(1);
