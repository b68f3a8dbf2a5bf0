-- The calculation's own mark on the month's header: "S" once "Calcular Um" or "Calcular
-- Todos" has calculated it (whatever it came to: a job that pays 0,00 with only a hand item
-- without taxes writes no item of its own). The release tells a header calculated to nothing
-- from one never calculated by it. Headers written before the column existed keep it empty
-- and are judged as before (a salary of the month or an item of the calculation). It stays
-- with the open month: the history (FOLGERAL) never takes it.
ALTER TABLE FOLMES ADD CALCULADO CHAR(1);
