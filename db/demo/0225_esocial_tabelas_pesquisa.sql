-- eSocial reference rows the eSocial picker offers in the demo: categories of
-- workers, countries, tax classifications, reasons of leave, kinds of street,
-- legal natures, risk factors, benefits and diagnostic procedures.
INSERT INTO TB01_CATEGORIA (TB01CAT_COD, TB01CAT_DESC, TB01GRU_ID) VALUES ('101', 'Empregado - Geral, inclusive o empregado público da administração direta ou indireta contratado pela CLT', 1);
INSERT INTO TB01_CATEGORIA (TB01CAT_COD, TB01CAT_DESC, TB01GRU_ID) VALUES ('103', 'Empregado - Aprendiz', 1);
INSERT INTO TB01_CATEGORIA (TB01CAT_COD, TB01CAT_DESC, TB01GRU_ID) VALUES ('301', 'Servidor público titular de cargo efetivo, magistrado, ministro de Tribunal de Contas', 3);
INSERT INTO TB01_CATEGORIA (TB01CAT_COD, TB01CAT_DESC, TB01GRU_ID) VALUES ('306', 'Servidor público ocupante de cargo exclusivo em comissão', 3);
INSERT INTO TB01_CATEGORIA (TB01CAT_COD, TB01CAT_DESC, TB01GRU_ID) VALUES ('701', 'Contribuinte individual - Autônomo em geral', 5);
INSERT INTO TB01_CATEGORIA (TB01CAT_COD, TB01CAT_DESC, TB01GRU_ID) VALUES ('901', 'Estagiário', 6);

INSERT INTO TB06_PAISES (TB06_COD, TB06_DESC) VALUES ('105', 'Brasil');
INSERT INTO TB06_PAISES (TB06_COD, TB06_DESC) VALUES ('063', 'Argentina');
INSERT INTO TB06_PAISES (TB06_COD, TB06_DESC) VALUES ('586', 'Paraguai');
INSERT INTO TB06_PAISES (TB06_COD, TB06_DESC) VALUES ('607', 'Portugal');

INSERT INTO TB08_CLASTRIB (TB08_COD, TB08_DESC) VALUES ('01', 'Empresa enquadrada no regime de tributação Simples Nacional com tributação previdenciária substituída');
INSERT INTO TB08_CLASTRIB (TB08_COD, TB08_DESC) VALUES ('85', 'Administração direta da União, Estados, Distrito Federal e Municípios; Autarquias e Fundações Públicas');
INSERT INTO TB08_CLASTRIB (TB08_COD, TB08_DESC) VALUES ('99', 'Pessoas Jurídicas em Geral');

INSERT INTO TB18_MOTAFT (TB18_COD, TB18_DESC) VALUES ('01', 'Acidente/Doença do trabalho');
INSERT INTO TB18_MOTAFT (TB18_COD, TB18_DESC) VALUES ('03', 'Acidente/Doença não relacionada ao trabalho');
INSERT INTO TB18_MOTAFT (TB18_COD, TB18_DESC) VALUES ('17', 'Licença maternidade');

INSERT INTO TB20_TPLOG (TB20_COD, TB20_DESC) VALUES ('AV', 'Avenida');
INSERT INTO TB20_TPLOG (TB20_COD, TB20_DESC) VALUES ('R', 'Rua');
INSERT INTO TB20_TPLOG (TB20_COD, TB20_DESC) VALUES ('TV', 'Travessa');

INSERT INTO TB21_NATJUR (TB21_COD, TB21_DESC, TB21_GR) VALUES ('1244', 'Município', 1);
INSERT INTO TB21_NATJUR (TB21_COD, TB21_DESC, TB21_GR) VALUES ('2062', 'Sociedade Empresária Limitada', 2);
INSERT INTO TB21_NATJUR (TB21_COD, TB21_DESC, TB21_GR) VALUES ('3999', 'Associação Privada', 3);

INSERT INTO TB23_GRUPO (TB23_IDGR, TB23_GRDESC) VALUES (1, 'Físicos');
INSERT INTO TB23_GRUPO (TB23_IDGR, TB23_GRDESC) VALUES (2, 'Químicos');
INSERT INTO TB23_FRISCO (TB23_COD, TB23_DESC, TB23_IDGR) VALUES ('02.01.001', 'Ruído', 1);
INSERT INTO TB23_FRISCO (TB23_COD, TB23_DESC, TB23_IDGR) VALUES ('02.01.002', 'Vibrações localizadas (mão-braço)', 1);
INSERT INTO TB23_FRISCO (TB23_COD, TB23_DESC, TB23_IDGR) VALUES ('01.01.001', 'Arsênio e seus compostos', 2);

INSERT INTO TB25_TBPREV (TB25_COD, TB25_DESC) VALUES ('01', 'Aposentadoria por invalidez');
INSERT INTO TB25_TBPREV (TB25_COD, TB25_DESC) VALUES ('02', 'Aposentadoria por idade');

INSERT INTO TB27_PROGDIAG (TB27_COD, TB27_DESC) VALUES ('0281', 'Audiometria tonal');
INSERT INTO TB27_PROGDIAG (TB27_COD, TB27_DESC) VALUES ('0583', 'Hemograma completo');

INSERT INTO TABELAS (ID_TABELA, DESCRICAO, ATIVA) VALUES (1, 'Categorias de Trabalhadores', 'S');
INSERT INTO TABELAS (ID_TABELA, DESCRICAO, ATIVA) VALUES (3, 'Natureza das Rubricas', 'S');
