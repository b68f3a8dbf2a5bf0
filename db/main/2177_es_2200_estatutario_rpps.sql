-- What the statutory servant in a regime of his own (RPPS) declares in the admission
-- (S-2200) and in the contract change (S-2206), group infoEstatutario, beyond the type of
-- plan (ES2200_146):
-- - ES2200_TETORGPS: "S" when the servant is held to the general regime's ceiling by the
--   complementary pension scheme his body instituted, else "N" (indTetoRGPS);
-- - ES2200_ABONOPERM: "S" when he receives the permanence bonus, else "N" (indAbonoPerm);
-- - ES2200_DTABONO: the day the permanence bonus started (dtIniAbono).
-- The type of plan, which kept the caption of the older layout's choice, takes the code of
-- the layout in force: "Plano previdenciário ou único" became the capitalised fund ("1"),
-- "Plano financeiro." the pay-as-you-go fund ("2"); any other value is left as it is.
-- Rows written before keep the new columns empty.
ALTER TABLE FUNCIONARIOS ADD ES2200_TETORGPS CHAR(1);
ALTER TABLE FUNCIONARIOS ADD ES2200_ABONOPERM CHAR(1);
ALTER TABLE FUNCIONARIOS ADD ES2200_DTABONO DATE;
UPDATE FUNCIONARIOS SET ES2200_146 = '1' WHERE ES2200_146 = 'Plano previdenciário ou único';
UPDATE FUNCIONARIOS SET ES2200_146 = '2' WHERE ES2200_146 = 'Plano financeiro.';
