-- Entries of the demo December waiting for the clerk: two batch entries prepared on the
-- entry screen ("Lançamentos Zuzaz"), released into the month by the calculation
-- screen's "Liberar", and one for January. Overtime is in EXTMES (0560), fixed items in
-- RDEFIXAS (demo 0530); hand items the clerk types on the calculation screen.
INSERT INTO LOTE_LANCTO (MATFUN, EMPRESA, MESANO, NOME, TIPO, CODRDE, DESCRDE, QUANT, VALOR, PARCELAS, STATUS, CODUSU) VALUES (15, 1, '122026', 'TIAGO FERREIRA BARBOSA', 0, '117', 'HORAS ADICIONAIS I', 4, 120, 1, 0, 1);
INSERT INTO LOTE_LANCTO (MATFUN, EMPRESA, MESANO, NOME, TIPO, CODRDE, DESCRDE, QUANT, VALOR, PARCELAS, STATUS, CODUSU) VALUES (17, 1, '122026', 'WAGNER LOPES CARDOSO', 0, '508', 'ATRASOS', 1, 35.5, 1, 0, 1);
INSERT INTO LOTE_LANCTO (MATFUN, EMPRESA, MESANO, NOME, TIPO, CODRDE, DESCRDE, QUANT, VALOR, PARCELAS, STATUS, CODUSU) VALUES (13, 1, '012027', 'ROBERTO ALVES DIAS', 0, '117', 'HORAS ADICIONAIS I', 2, 60, 1, 0, 1);
