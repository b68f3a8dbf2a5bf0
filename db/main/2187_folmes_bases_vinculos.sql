-- The sums of a person's links (the same CPF) a header's INSS and IRRF shares were
-- worked out on: the month's INSS bases, taxable incomes and dependants' deductions of
-- every link, this one included, as one text. Another link calculated later with other
-- sums finds the header out of date and marks it (IMPOSTOS_PENDENTES) to be calculated
-- again before it is released. Empty for a link alone in the month and for headers
-- written before the column existed. It stays with the open month: the history
-- (FOLGERAL) never takes it.
ALTER TABLE FOLMES ADD BASES_VINCULOS VARCHAR(80);
