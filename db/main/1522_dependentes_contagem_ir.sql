-- The employee's dependant counts follow the dependants' rows: FUNCIONARIOS.DEPIR (the
-- dependants with DEPIR 0, deducted from the income-tax base: Lei 9.250/1995 art. 4º
-- III and art. 35) is recounted beside DEPSF and DEPEND_PLANO on every change of a row,
-- as the family-allowance count is (the dependants' trigger calls this procedure).
SET TERM ^ ;
CREATE OR ALTER PROCEDURE DEPENDENTES_CONTAGEM (WMATFUN INTEGER, WEMP INTEGER)
AS
BEGIN
    UPDATE FUNCIONARIOS F
       SET F.DEPSF = (SELECT COUNT(*) FROM DEPENDENTES D
                       WHERE D.MATFUN = :WMATFUN AND D.EMP = :WEMP AND D.DEPSF = 0),
           F.DEPIR = (SELECT COUNT(*) FROM DEPENDENTES D
                       WHERE D.MATFUN = :WMATFUN AND D.EMP = :WEMP AND D.DEPIR = 0),
           F.DEPEND_PLANO = (SELECT COUNT(*) FROM DEPENDENTES D
                              WHERE D.MATFUN = :WMATFUN AND D.EMP = :WEMP AND D.DEPPLANO > 0)
     WHERE F.CODIGO = :WMATFUN AND F.EMP = :WEMP;
END^
SET TERM ; ^
