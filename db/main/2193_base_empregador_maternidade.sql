-- The employer's base of a payroll header, a history header and a termination (BASEMP):
-- the INSS base (BASINSS) less the maternity pay (SALMAT), never below zero. It is the base
-- of the employer's 20 % (Lei 8.212/1991 art. 22 I) and of the RAT (art. 22 II): STF RE
-- 576.967 (Tema 72, repercussão geral, 2020) held the employer's contribution on
-- salário-maternidade unconstitutional. The employee's INSS base keeps the maternity pay
-- (Lei 8.212/1991 art. 28 §2º), and so do the third parties' contributions, which are
-- taken on BASINSS. The same rule as BasesDoEmpregador (src/data/BasesEmpregador.h),
-- applied header by header: every writer of the column (the totals procedures, the
-- release, the imports) gets it, and every report sums it.

SET TERM ^ ;

CREATE TRIGGER FOLMES_BASEMP FOR FOLMES
ACTIVE BEFORE INSERT OR UPDATE POSITION 10
AS
BEGIN
    NEW.BASEMP = MAXVALUE(COALESCE(NEW.BASINSS, 0) - MAXVALUE(COALESCE(NEW.SALMAT, 0), 0), 0);
END^

CREATE TRIGGER FOLGERAL_BASEMP FOR FOLGERAL
ACTIVE BEFORE INSERT OR UPDATE POSITION 10
AS
BEGIN
    NEW.BASEMP = MAXVALUE(COALESCE(NEW.BASINSS, 0) - MAXVALUE(COALESCE(NEW.SALMAT, 0), 0), 0);
END^

CREATE TRIGGER RESCISOES_BASEMP FOR RESCISOES
ACTIVE BEFORE INSERT OR UPDATE POSITION 10
AS
BEGIN
    NEW.BASEMP = MAXVALUE(COALESCE(NEW.BASINSS, 0) - MAXVALUE(COALESCE(NEW.SALMAT, 0), 0), 0);
END^

SET TERM ; ^

-- Rows an older version wrote kept BASEMP equal to BASINSS, maternity pay included. Only
-- those with maternity pay whose BASEMP is still that figure are brought to the rule: the
-- statements only touch them, the trigger above writes the value, and no other column of
-- theirs changes. The guides and the SEFIP conference already saved (GUIASGPSFGTS,
-- SEFIP_CONF) keep what they recorded.
UPDATE FOLMES SET SALMAT = SALMAT WHERE SALMAT > 0 AND BASEMP = BASINSS AND BASINSS > 0;
UPDATE FOLGERAL SET SALMAT = SALMAT WHERE SALMAT > 0 AND BASEMP = BASINSS AND BASINSS > 0;
UPDATE RESCISOES SET SALMAT = SALMAT WHERE SALMAT > 0 AND BASEMP = BASINSS AND BASINSS > 0;
