-- Due days of the federal collection guides: IRRF on the 20th, PIS on the 25th.
UPDATE PAR_SISTEMA SET PAR_VLTEXTO = '20' WHERE PAR_ID = 'VENC_IRRF';
UPDATE PAR_SISTEMA SET PAR_VLTEXTO = '25' WHERE PAR_ID = 'VENC_PIS';
