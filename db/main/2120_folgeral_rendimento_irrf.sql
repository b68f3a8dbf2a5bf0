-- Taxable income of a month of the payroll history for the IRRF (FOLGERAL <- RDEGERAL),
-- by the rule of the open month (FOLHA_RENDIMENTO_IRRF, 0615_folmes_totais.sql): the
-- items with INCIRRF = 'S' of every kind, without the INSS items 501 and the company's
-- alimony item (EMPRESA.COD_PENSAO), before the dependants' deduction. A month keyed
-- into the history from another system has its income tax taken on it, as the
-- calculation of the open month does (Lei 9.250/1995 arts. 3º-A and 4º).

SET TERM ^ ;

CREATE PROCEDURE FOLGERAL_RENDIMENTO_IRRF (WMATFUN INTEGER, WEMPRESA INTEGER, WMESANO CHAR(6))
RETURNS (RENDIMENTO NUMERIC(18,4))
AS
DECLARE VARIABLE PENSAO VARCHAR(3);
BEGIN
    PENSAO = NULL;
    SELECT FIRST 1 NULLIF(TRIM(COD_PENSAO), '') FROM EMPRESA WHERE CODIGO = :WEMPRESA INTO :PENSAO;
    SELECT COALESCE(SUM(IIF(R.INCIRRF = 'S' AND R.CODRDE <> '501' AND R.CODRDE IS DISTINCT FROM :PENSAO,
                            R.VALREM - R.VALDES, 0)), 0)
      FROM RDEGERAL R
     WHERE R.MATFUN = :WMATFUN AND R.EMPRESA = :WEMPRESA AND R.MESANO = :WMESANO
      INTO :RENDIMENTO;
    SUSPEND;
END^

SET TERM ; ^
