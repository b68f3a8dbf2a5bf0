-- The calculation lock is held by one row at a time: a unique index over the held
-- rows only (released rows index as null, and nulls never collide) makes the
-- database refuse a second held row, even when two workstations ask at the same
-- moment.
CREATE UNIQUE INDEX UNQ_CALCULOS_ABERTO ON CALCULOS COMPUTED BY (CASE WHEN STATUS = 'A' THEN 'A' END);
