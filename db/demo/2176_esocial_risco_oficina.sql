-- What the work-environment conditions event (S-2240) of JOSÉ ROBERTO DA SILVA's exposure
-- to the workshop's noise needs, filled where still empty: the town hall as his company,
-- the safety engineer answering for the records (CREA-BA), the workshop in the town hall's
-- own establishment, and the noise measured by dosimetry at 88,2 dB(A) with hearing
-- protectors (approval certificate 5745).
UPDATE ES_2240 SET EMPRESA = 1 WHERE CODIGO = 1 AND MATFUN = 2 AND EMPRESA IS NULL;
UPDATE ES_2240 SET CPF_RESP = '52998224725', IDE_OC = '4', NR_OC = '0512345678', UF_OC = 'BA'
 WHERE CODIGO = 1 AND MATFUN = 2 AND CPF_RESP IS NULL AND IDE_OC IS NULL AND NR_OC IS NULL AND UF_OC IS NULL;
UPDATE ES_2240AMBIENTE SET LOCAL_AMB = '1', TP_INSC = '1', NR_INSC = '13927581000153'
 WHERE ID_2240 = 1 AND MATFUN = 2 AND LOCAL_AMB IS NULL AND TP_INSC IS NULL AND NR_INSC IS NULL;
INSERT INTO ES_2240AGENTE (ID_2240, MATFUN, COD_AGNOC, TP_AVAL, INT_CONC, UN_MED, TEC_MEDICAO, UTILIZ_EPC, UTILIZ_EPI,
                           EFIC_EPI, DOC_AVAL, MED_PROTECAO, COND_FUNCTO, USO_ININT, PRZ_VALID, PERIODIC_TROCA,
                           HIGIENIZACAO)
SELECT 1, 2, '02.01.001', '1', 88.2, '4', 'NHO 01 - dosimetria', '1', '2', 'S', 'CA 5745', 'S', 'S', 'S', 'S', 'S', 'S'
  FROM RDB$DATABASE
 WHERE EXISTS (SELECT 1 FROM ES_2240 WHERE CODIGO = 1 AND MATFUN = 2)
   AND NOT EXISTS (SELECT 1 FROM ES_2240AGENTE WHERE ID_2240 = 1);
