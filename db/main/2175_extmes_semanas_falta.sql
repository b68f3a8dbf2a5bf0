-- The weeks (Sunday to Saturday) of the month in which the employee missed work without
-- a justification, typed beside the absence days: each such week loses its paid rest day
-- (Lei 605/1949 art. 6º; Decreto 10.854/2021 art. 151), which the month's calculation
-- deducts under item "514", a day's pay a week. Rows typed before the column existed
-- have none.
ALTER TABLE EXTMES ADD SEMFALTA NUMERIC(18,4) DEFAULT 0;

-- Item "514", the rest days lost with absences, for every company whose catalogue has the
-- absences' item "507" and not yet "514": the same bases as the absences (a day of pay
-- taken away like them). A client's own row of the code is never touched; run again, it
-- adds nothing.
SET TERM ^ ;

CREATE PROCEDURE TABREMDESC_REPOUSO_FALTAS
AS
BEGIN
    INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, SIGLA, INSS, IR, FGTS, SINDICAL, EXTRA, RSR, ADC, UMTERCO,
                            INC_PIS, INC_SIOPE, DECIMO, FERIAS, SALMAT, TIPO, ATIVO, PAG_AUT, IMPRIM, TIPO_LANC, SIT_ES,
                            ES1010_14, ES1010_15, ES1010_16, ES1010_20, ES1010_21, ES1010_22, ES1010_23, ES1010_24)
    SELECT '514', F.EMPRESA, 'DSR DESCONTADO POR FALTAS', 'DSRFAL', F.INSS, F.IR, F.FGTS, F.SINDICAL, F.EXTRA, F.RSR,
           F.ADC, F.UMTERCO, F.INC_PIS, F.INC_SIOPE, F.DECIMO, F.FERIAS, F.SALMAT, F.TIPO, F.ATIVO, F.PAG_AUT, F.IMPRIM,
           F.TIPO_LANC, '0', '514', F.ES1010_15, F.ES1010_16, F.ES1010_20, F.ES1010_21, F.ES1010_22, F.ES1010_23,
           F.ES1010_24
      FROM TABREMDESC F
     WHERE F.CODIGO = '507'
       AND NOT EXISTS (SELECT 1 FROM TABREMDESC T WHERE T.EMPRESA = F.EMPRESA AND T.CODIGO = '514');
END^

SET TERM ; ^

EXECUTE PROCEDURE TABREMDESC_REPOUSO_FALTAS;
