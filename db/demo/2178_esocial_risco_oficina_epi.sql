-- The hearing protectors of JOSÉ ROBERTO DA SILVA's exposure to the workshop's noise: their
-- approval certificate 5745 among the agent's EPI certificates, when the agent has none.
INSERT INTO ES_2240EPI (ID_AGENTE, MATFUN, DOC_AVAL)
SELECT A.CODIGO, A.MATFUN, 'CA 5745'
  FROM ES_2240AGENTE A
 WHERE A.ID_2240 = 1 AND A.MATFUN = 2 AND A.COD_AGNOC = '02.01.001'
   AND NOT EXISTS (SELECT 1 FROM ES_2240EPI E WHERE E.ID_AGENTE = A.CODIGO);
