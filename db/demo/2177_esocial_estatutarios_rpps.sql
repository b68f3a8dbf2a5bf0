-- What the admission (S-2200) and contract change (S-2206) of the demo town hall's
-- statutory servants in the municipal regime (RPPS) declare of their pension plan, filled
-- where still empty: the municipal fund keeps no segregation of its members ("0"), none of
-- them is held to the general regime's ceiling, and none receives the permanence bonus.
UPDATE FUNCIONARIOS SET ES2200_146 = '0' WHERE EMP = 1 AND ES2200_109 = '2' AND ES2200_110 = '2' AND ES2200_146 IS NULL;
UPDATE FUNCIONARIOS SET ES2200_TETORGPS = 'N'
 WHERE EMP = 1 AND ES2200_109 = '2' AND ES2200_110 = '2' AND ES2200_TETORGPS IS NULL;
UPDATE FUNCIONARIOS SET ES2200_ABONOPERM = 'N'
 WHERE EMP = 1 AND ES2200_109 = '2' AND ES2200_110 = '2' AND ES2200_ABONOPERM IS NULL;
