-- The demo company is under the general social-security regime: the salary and the fixed
-- earnings of an employee on maternity leave are maternity pay (item kind 2), which the
-- company pays and deducts from its contributions (Lei 8.213/1991 art. 72 §1º), not
-- salary (SALMAT 0, "deducted from maternity pay"). SALMAT 1 is for an employer whose
-- maternity pay is its own cost (a public body of its own regime).
UPDATE TABREMDESC SET SALMAT = 0 WHERE EMPRESA = 1 AND CODIGO IN ('101', '103', '104', '105') AND SALMAT = 1;
