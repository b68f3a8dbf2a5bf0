-- What a termination's last calculation left (its header's inputs and its items, as one
-- digest): printing the termination form or releasing it compares it with what the
-- termination holds now, and a termination changed since is calculated again first.
-- Rows written before the column existed, and terminations never calculated here
-- (imported), keep it empty: nothing to compare with.
ALTER TABLE RESCISOES ADD ASSINATURA_CALCULO VARCHAR(40);
