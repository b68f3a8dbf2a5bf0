-- Fixed pay items of two demo employees: the function bonus of JOSÉ ROBERTO DA
-- SILVA (a value) and the unhealthy-work allowance of FRANCISCA LÚCIA SANTOS
-- (20 % of the minimum wage). VALOR is the month value for 30 days. The keys
-- come from the database.
INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, VALOR, OCORRE, NUMVEZ, DATINI, PAGDEC, PAGFER, LANC_FERIAS, LANC_GESTANTE, LANC_DOENCA, LANC_ACIDENTE, NAADMISSAO, NARESCISAO, QUANT) VALUES (2, 1, '104', 'V', ' ', 800.0, 800.0, 999, 0, '2026-01-02', 'M', 'P', 'N', 'P', 'P', 'P', 'P', 'P', 0);
INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, VALOR, OCORRE, NUMVEZ, DATINI, PAGDEC, PAGFER, LANC_FERIAS, LANC_GESTANTE, LANC_DOENCA, LANC_ACIDENTE, NAADMISSAO, NARESCISAO, QUANT) VALUES (5, 1, '103', 'P', 'M', 20.0, 303.6, 999, 0, '2026-01-02', 'M', 'P', 'N', 'P', 'P', 'P', 'P', 'P', 0);
