-- The demo company's items of the January revision of the 13th salary's variable pay, by
-- the rule every database gets (TABREMDESC_DIFERENCA_DECIMO, db/main 2172).
EXECUTE PROCEDURE TABREMDESC_DIFERENCA_DECIMO;
