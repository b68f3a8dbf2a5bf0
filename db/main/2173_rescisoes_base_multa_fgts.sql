-- The base of a termination's FGTS fine beside its amount (MULTAFGTS): the balance for
-- termination purposes typed for the GRRF plus the deposits the termination owes, as the
-- termination's save and calculation work them out (Lei 8.036/1990 art. 18). Rows written
-- before the column existed keep 0 until their termination is saved or calculated again.
ALTER TABLE RESCISOES ADD BASE_MULTAFGTS NUMERIC(18,4) DEFAULT 0;
