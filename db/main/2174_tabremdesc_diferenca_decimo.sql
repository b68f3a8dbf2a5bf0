-- The items of the January revision of the 13th salary's variable pay (Decreto
-- 57.155/1965 art. 2 sole paragraph): "146" the difference paid and "546" the difference
-- deducted, 13th-salary items that enter the FGTS base of the month they are paid in
-- (Lei 8.036/1990 art. 15) and neither the month's INSS nor its income tax (the 13th's
-- own INSS and tax go under "536"/"545", or back under "143"/"144"). Added to every
-- company that has a catalogue and not yet the code; a client's own row of the code is
-- never touched. Run again, it finds the rows and adds nothing.

SET TERM ^ ;

CREATE PROCEDURE TABREMDESC_DIFERENCA_DECIMO
AS
DECLARE VARIABLE EMP INTEGER;
DECLARE VARIABLE TABELA VARCHAR(8);
BEGIN
    FOR SELECT DISTINCT T.EMPRESA FROM TABREMDESC T ORDER BY T.EMPRESA INTO :EMP
    DO
    BEGIN
        TABELA = NULL;
        SELECT FIRST 1 ES1010_15 FROM TABREMDESC WHERE EMPRESA = :EMP AND ES1010_15 IS NOT NULL
         ORDER BY CODIGO INTO :TABELA;
        IF (NOT EXISTS (SELECT 1 FROM TABREMDESC WHERE EMPRESA = :EMP AND CODIGO = '146')) THEN
            INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, SIGLA, INSS, IR, FGTS, SINDICAL, EXTRA, RSR, ADC,
                                    UMTERCO, INC_PIS, INC_SIOPE, DECIMO, FERIAS, SALMAT, TIPO, ATIVO, PAG_AUT, IMPRIM,
                                    TIPO_LANC, SIT_ES, ES1010_14, ES1010_15, ES1010_20, ES1010_21, ES1010_22,
                                    ES1010_23, ES1010_24)
            VALUES ('146', :EMP, 'DIFERENÇA DE MÉDIAS DO 13º SALÁRIO', 'DIF13', 'N', 'N', 'S', 'N', 'N', 'N', 'N',
                    'N', 'S', 'N', 'N', 'N', 1, 0, 'S', 'N', 0, 'AUTO', '0', '146', :TABELA, '5001', '1', '12',
                    '12', '12');
        IF (NOT EXISTS (SELECT 1 FROM TABREMDESC WHERE EMPRESA = :EMP AND CODIGO = '546')) THEN
            INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, SIGLA, INSS, IR, FGTS, SINDICAL, EXTRA, RSR, ADC,
                                    UMTERCO, INC_PIS, INC_SIOPE, DECIMO, FERIAS, SALMAT, TIPO, ATIVO, PAG_AUT, IMPRIM,
                                    TIPO_LANC, SIT_ES, ES1010_14, ES1010_15, ES1010_20, ES1010_21, ES1010_22,
                                    ES1010_23, ES1010_24)
            VALUES ('546', :EMP, 'DESCONTO DIFERENÇA MÉDIAS 13º SALÁRIO', 'DDIF13', 'N', 'N', 'S', 'N', 'N', 'N',
                    'N', 'N', 'S', 'N', 'N', 'N', 1, 1, 'S', 'N', 0, 'AUTO', '0', '546', :TABELA, '5001', '2',
                    '12', '12', '12');
    END
END^

SET TERM ; ^

EXECUTE PROCEDURE TABREMDESC_DIFERENCA_DECIMO;
