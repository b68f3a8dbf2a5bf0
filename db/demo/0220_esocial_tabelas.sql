-- eSocial reference rows the catalogue and occurrence screens list: natures of
-- the rubrics (table 03), termination reasons (table 19), incidence codes and
-- the rubrics of the demo company's items.
INSERT INTO TB03_NATRUB (TB03_COD, TB03_NOME) VALUES ('1000', 'Salário, vencimento, soldo');
INSERT INTO TB03_NATRUB (TB03_COD, TB03_NOME) VALUES ('1002', 'Descanso semanal remunerado - DSR e feriado');
INSERT INTO TB03_NATRUB (TB03_COD, TB03_NOME) VALUES ('1003', 'Horas extraordinárias');
INSERT INTO TB03_NATRUB (TB03_COD, TB03_NOME) VALUES ('1202', 'Adicional de função/cargo confiança');
INSERT INTO TB03_NATRUB (TB03_COD, TB03_NOME) VALUES ('1203', 'Adicional de insalubridade');
INSERT INTO TB03_NATRUB (TB03_COD, TB03_NOME) VALUES ('9201', 'Contribuição previdenciária');
INSERT INTO TB03_NATRUB (TB03_COD, TB03_NOME) VALUES ('9203', 'Imposto de renda retido na fonte');

INSERT INTO TB19_MOTDESL (TB19_COD, TB19_DESC) VALUES ('01', 'Rescisão com justa causa, por iniciativa do empregador');
INSERT INTO TB19_MOTDESL (TB19_COD, TB19_DESC) VALUES ('02', 'Rescisão sem justa causa, por iniciativa do empregador');
INSERT INTO TB19_MOTDESL (TB19_COD, TB19_DESC) VALUES ('03', 'Rescisão antecipada do contrato a termo por iniciativa do empregador');
INSERT INTO TB19_MOTDESL (TB19_COD, TB19_DESC) VALUES ('04', 'Rescisão antecipada do contrato a termo por iniciativa do empregado');
INSERT INTO TB19_MOTDESL (TB19_COD, TB19_DESC) VALUES ('05', 'Rescisão por culpa recíproca');
INSERT INTO TB19_MOTDESL (TB19_COD, TB19_DESC) VALUES ('06', 'Rescisão por término do contrato a termo');
INSERT INTO TB19_MOTDESL (TB19_COD, TB19_DESC) VALUES ('07', 'Rescisão do contrato de trabalho por iniciativa do empregado');
INSERT INTO TB19_MOTDESL (TB19_COD, TB19_DESC) VALUES ('10', 'Rescisão por falecimento do empregado');
INSERT INTO TB19_MOTDESL (TB19_COD, TB19_DESC) VALUES ('33', 'Rescisão por acordo entre as partes (art. 484-A da CLT)');

INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (1, '00', '0', 'Não é base de cálculo');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (2, '11', '0', 'Base de cálculo das contribuições sociais - Mensal');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (3, '12', '0', 'Base de cálculo das contribuições sociais - 13º salário');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (4, '31', '0', 'Contribuição descontada do segurado - Mensal');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (5, '00', '1', 'Rendimento não tributável');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (6, '11', '1', 'Remuneração mensal');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (7, '12', '1', '13º salário');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (8, '31', '1', 'Retenções do IRRF - Remuneração mensal');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (9, '00', '2', 'Não é base de cálculo do FGTS');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (10, '11', '2', 'Base de cálculo do FGTS mensal');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (11, '12', '2', 'Base de cálculo do FGTS 13º salário');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (12, '00', '3', 'Não é base de cálculo');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (13, '11', '3', 'Base de cálculo');
INSERT INTO TAB_INCIDENCIAS (INCID_ID, INCID_COD, INCID_SIGLA, INCID_DESC) VALUES (14, '31', '3', 'Valor da contribuição sindical laboral descontada');

INSERT INTO ES_1010 (ID, CODRDE, ES1010_14, ES1010_15, ES1010_19, ES1010_20, ES1010_21, ES1010_22, ES1010_23, ES1010_24, ES1010_25) VALUES (1, '101', '101', 'GA0001', 'SALÁRIO BASE', '1000', '1', '11', '11', '11', '11');
INSERT INTO ES_1010 (ID, CODRDE, ES1010_14, ES1010_15, ES1010_19, ES1010_20, ES1010_21, ES1010_22, ES1010_23, ES1010_24, ES1010_25) VALUES (2, '501', '501', 'GA0001', 'INSS', '9201', '2', '31', '00', '00', '00');
INSERT INTO ES_1010 (ID, CODRDE, ES1010_14, ES1010_15, ES1010_19, ES1010_20, ES1010_21, ES1010_22, ES1010_23, ES1010_24, ES1010_25) VALUES (3, '502', '502', 'GA0001', 'IMPOSTO DE RENDA', '9203', '2', '00', '31', '00', '00');
