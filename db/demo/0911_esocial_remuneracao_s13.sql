-- What the remuneration event (S-1200, layout S-1.3) requires of the demo town hall and its
-- employees, filled where still empty: the company's tax allocation unit as the S-1020
-- declares it (prefix "VRC" and the unit's code) and each employee's degree of exposure to
-- harmful agents (1: no special retirement).
UPDATE EMPRESA SET LOTTRIB_ES = 'VRC00001' WHERE CODIGO = 1 AND LOTTRIB_ES IS NULL;
UPDATE FUNCIONARIOS SET ES1200_70 = '1' WHERE EMP = 1 AND ES1200_70 IS NULL;
