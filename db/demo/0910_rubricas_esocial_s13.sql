-- Demo pay items: what the rubric event (S-1010, layout S-1.3) requires of each one, filled
-- where still empty: validity start, nature (table 03: 1099 other salary items, 9299 other
-- deductions), type (1 earning, 2 deduction) and the INSS, IRRF and FGTS incidences from the
-- item's own marks (table 21: 11 monthly remuneration, 9 not income).
UPDATE TABREMDESC SET ES1010_16 = '2026-01' WHERE ES1010_16 IS NULL;
UPDATE TABREMDESC SET ES1010_21 = CASE WHEN TIPO = 0 THEN '1' ELSE '2' END WHERE ES1010_21 IS NULL;
UPDATE TABREMDESC SET ES1010_20 = CASE WHEN ES1010_21 = '1' THEN '1099' ELSE '9299' END WHERE ES1010_20 IS NULL;
UPDATE TABREMDESC SET ES1010_22 = CASE WHEN INSS = 'S' AND ES1010_21 = '1' THEN '11' ELSE '00' END WHERE ES1010_22 IS NULL;
UPDATE TABREMDESC SET ES1010_23 = CASE WHEN IR = 'S' AND ES1010_21 = '1' THEN '11' ELSE '9' END WHERE ES1010_23 IS NULL;
UPDATE TABREMDESC SET ES1010_24 = CASE WHEN FGTS = 'S' AND ES1010_21 = '1' THEN '11' ELSE '00' END WHERE ES1010_24 IS NULL;
