-- Nationalities of the employee registry (FUNCIONARIOS.NACIONALIDADE): eSocial table 06
-- ("Países"), whose code the S-2200 event sends as the nationality. Every code of the table
-- is here, so a code an employee already holds is never refused; a country the table
-- closed shows the date it closed ("(até 20/11/2022)"), so the clerk picks a current one.
--
-- The script also brings an existing database up to date at login: it creates the table
-- when missing, widens the description and adds the codes the table lacks, leaving the
-- rows already there (and their descriptions) as they are.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TABNACION')) THEN
        EXECUTE STATEMENT '
CREATE TABLE TABNACION (
    CODIGO      VARCHAR(3) NOT NULL,
    DESCRICAO   VARCHAR(100),
    CONSTRAINT PK_TABNACION PRIMARY KEY (CODIGO)
)';
END^

EXECUTE BLOCK AS
BEGIN
    IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS rf
                JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE
                WHERE rf.RDB$RELATION_NAME = 'TABNACION' AND rf.RDB$FIELD_NAME = 'DESCRICAO'
                  AND f.RDB$CHARACTER_LENGTH < 100)) THEN
        EXECUTE STATEMENT 'ALTER TABLE TABNACION ALTER DESCRICAO TYPE VARCHAR(100)';
END^

EXECUTE BLOCK AS
    DECLARE PROCEDURE PAIS (CODIGO VARCHAR(3), DESCRICAO VARCHAR(100)) AS
    BEGIN
        IF (NOT EXISTS (SELECT 1 FROM TABNACION WHERE CODIGO = :CODIGO)) THEN
            INSERT INTO TABNACION (CODIGO, DESCRICAO) VALUES (:CODIGO, :DESCRICAO);
    END
BEGIN
    EXECUTE PROCEDURE PAIS ('008', 'Abu Dhabi (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('009', 'Dirce (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('013', 'Afeganistão');
    EXECUTE PROCEDURE PAIS ('015', 'Aland, Ilhas (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('017', 'Albânia, República da');
    EXECUTE PROCEDURE PAIS ('020', 'Alboran-Perejil, Ilhas (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('023', 'Alemanha');
    EXECUTE PROCEDURE PAIS ('025', 'Alemanha, República Democrática (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('031', 'Burkina Faso');
    EXECUTE PROCEDURE PAIS ('037', 'Andorra');
    EXECUTE PROCEDURE PAIS ('040', 'Angola');
    EXECUTE PROCEDURE PAIS ('041', 'Anguilla (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('042', 'Antártica (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('043', 'Antígua e Barbuda');
    EXECUTE PROCEDURE PAIS ('047', 'Antilhas Holandesas (até 30/04/2018)');
    EXECUTE PROCEDURE PAIS ('053', 'Arábia Saudita');
    EXECUTE PROCEDURE PAIS ('059', 'Argélia');
    EXECUTE PROCEDURE PAIS ('063', 'Argentina');
    EXECUTE PROCEDURE PAIS ('064', 'Armênia, República da');
    EXECUTE PROCEDURE PAIS ('065', 'Aruba (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('069', 'Austrália');
    EXECUTE PROCEDURE PAIS ('072', 'Áustria');
    EXECUTE PROCEDURE PAIS ('073', 'Azerbaijão, República do');
    EXECUTE PROCEDURE PAIS ('077', 'Bahamas, Ilhas');
    EXECUTE PROCEDURE PAIS ('080', 'Bahrein, Ilhas');
    EXECUTE PROCEDURE PAIS ('081', 'Bangladesh');
    EXECUTE PROCEDURE PAIS ('083', 'Barbados');
    EXECUTE PROCEDURE PAIS ('085', 'Belarus, República da');
    EXECUTE PROCEDURE PAIS ('087', 'Bélgica');
    EXECUTE PROCEDURE PAIS ('088', 'Belize');
    EXECUTE PROCEDURE PAIS ('090', 'Bermudas (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('093', 'Mianmar (Birmânia)');
    EXECUTE PROCEDURE PAIS ('097', 'Bolívia, Estado Plurinacional da');
    EXECUTE PROCEDURE PAIS ('098', 'Bósnia-Herzegovina, República da');
    EXECUTE PROCEDURE PAIS ('099', 'Bonaire, Saint Eustatius e Saba (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('100', 'Int. Z. F. Manaus (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('101', 'Botsuana');
    EXECUTE PROCEDURE PAIS ('102', 'Bouvet, Ilha (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('105', 'Brasil');
    EXECUTE PROCEDURE PAIS ('106', 'Fretado p/ Brasil (até 14/11/1996)');
    EXECUTE PROCEDURE PAIS ('108', 'Brunei');
    EXECUTE PROCEDURE PAIS ('111', 'Bulgária, República da');
    EXECUTE PROCEDURE PAIS ('115', 'Burundi');
    EXECUTE PROCEDURE PAIS ('119', 'Butão');
    EXECUTE PROCEDURE PAIS ('127', 'Cabo Verde, República de');
    EXECUTE PROCEDURE PAIS ('131', 'Cachemira (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('137', 'Cayman, Ilhas (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('141', 'Camboja');
    EXECUTE PROCEDURE PAIS ('145', 'Camarões');
    EXECUTE PROCEDURE PAIS ('149', 'Canadá');
    EXECUTE PROCEDURE PAIS ('150', 'Ilhas do Canal (Jersey e Guernsey) (até 30/04/2018)');
    EXECUTE PROCEDURE PAIS ('151', 'Canárias, Ilhas (até 30/04/2018)');
    EXECUTE PROCEDURE PAIS ('152', 'Canal, Ilhas (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('153', 'Cazaquistão, República do');
    EXECUTE PROCEDURE PAIS ('154', 'Catar');
    EXECUTE PROCEDURE PAIS ('158', 'Chile');
    EXECUTE PROCEDURE PAIS ('160', 'China, República Popular da');
    EXECUTE PROCEDURE PAIS ('161', 'Formosa (Taiwan) (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('163', 'Chipre');
    EXECUTE PROCEDURE PAIS ('165', 'Cocos (Keeling), Ilhas (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('169', 'Colômbia');
    EXECUTE PROCEDURE PAIS ('173', 'Comores, Ilhas');
    EXECUTE PROCEDURE PAIS ('177', 'Congo');
    EXECUTE PROCEDURE PAIS ('183', 'Cook, Ilhas');
    EXECUTE PROCEDURE PAIS ('187', 'Coreia (do Norte), Rep. Pop. Democrática da');
    EXECUTE PROCEDURE PAIS ('190', 'Coreia (do Sul), República da');
    EXECUTE PROCEDURE PAIS ('193', 'Costa do Marfim');
    EXECUTE PROCEDURE PAIS ('195', 'Croácia, República da');
    EXECUTE PROCEDURE PAIS ('196', 'Costa Rica');
    EXECUTE PROCEDURE PAIS ('198', 'Kuwait');
    EXECUTE PROCEDURE PAIS ('199', 'Cuba');
    EXECUTE PROCEDURE PAIS ('200', 'Curaçao (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('229', 'Benim');
    EXECUTE PROCEDURE PAIS ('232', 'Dinamarca');
    EXECUTE PROCEDURE PAIS ('235', 'Dominica, Ilha');
    EXECUTE PROCEDURE PAIS ('237', 'Dubai (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('239', 'Equador');
    EXECUTE PROCEDURE PAIS ('240', 'Egito');
    EXECUTE PROCEDURE PAIS ('243', 'Eritreia');
    EXECUTE PROCEDURE PAIS ('244', 'Emirados Árabes Unidos');
    EXECUTE PROCEDURE PAIS ('245', 'Espanha');
    EXECUTE PROCEDURE PAIS ('246', 'Eslovênia, República da');
    EXECUTE PROCEDURE PAIS ('247', 'Eslovaca, República');
    EXECUTE PROCEDURE PAIS ('249', 'Estados Unidos');
    EXECUTE PROCEDURE PAIS ('251', 'Estônia, República da');
    EXECUTE PROCEDURE PAIS ('253', 'Etiópia');
    EXECUTE PROCEDURE PAIS ('255', 'Falkland (Ilhas Malvinas) (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('259', 'Feroe, Ilhas (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('263', 'Fezzan (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('267', 'Filipinas');
    EXECUTE PROCEDURE PAIS ('271', 'Finlândia');
    EXECUTE PROCEDURE PAIS ('275', 'França');
    EXECUTE PROCEDURE PAIS ('281', 'Gabão');
    EXECUTE PROCEDURE PAIS ('285', 'Gâmbia');
    EXECUTE PROCEDURE PAIS ('289', 'Gana');
    EXECUTE PROCEDURE PAIS ('291', 'Geórgia, República da');
    EXECUTE PROCEDURE PAIS ('292', 'Geórgia do Sul e Sandwich do Sul, Ilhas (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('293', 'Gibraltar (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('297', 'Granada');
    EXECUTE PROCEDURE PAIS ('301', 'Grécia');
    EXECUTE PROCEDURE PAIS ('305', 'Groenlândia (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('309', 'Guadalupe (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('313', 'Guam (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('317', 'Guatemala');
    EXECUTE PROCEDURE PAIS ('321', 'Guernsey (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('325', 'Guiana Francesa (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('329', 'Guiné');
    EXECUTE PROCEDURE PAIS ('331', 'Guiné Equatorial');
    EXECUTE PROCEDURE PAIS ('334', 'Guiné-Bissau');
    EXECUTE PROCEDURE PAIS ('337', 'Guiana');
    EXECUTE PROCEDURE PAIS ('341', 'Haiti');
    EXECUTE PROCEDURE PAIS ('343', 'Heard e Ilhas McDonald, Ilha (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('345', 'Honduras');
    EXECUTE PROCEDURE PAIS ('351', 'Hong Kong (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('355', 'Hungria, República da');
    EXECUTE PROCEDURE PAIS ('357', 'Iêmen');
    EXECUTE PROCEDURE PAIS ('358', 'Iêmen do Sul (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('359', 'Man, Ilha de (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('361', 'Índia');
    EXECUTE PROCEDURE PAIS ('365', 'Indonésia');
    EXECUTE PROCEDURE PAIS ('367', 'Inglaterra (até 18/03/1997)');
    EXECUTE PROCEDURE PAIS ('369', 'Iraque');
    EXECUTE PROCEDURE PAIS ('372', 'Irã, República Islâmica do');
    EXECUTE PROCEDURE PAIS ('375', 'Irlanda');
    EXECUTE PROCEDURE PAIS ('379', 'Islândia');
    EXECUTE PROCEDURE PAIS ('383', 'Israel');
    EXECUTE PROCEDURE PAIS ('386', 'Itália');
    EXECUTE PROCEDURE PAIS ('388', 'Sérvia e Montenegro (até 21/11/2013)');
    EXECUTE PROCEDURE PAIS ('391', 'Jamaica');
    EXECUTE PROCEDURE PAIS ('393', 'Jersey (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('395', 'Jammu (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('396', 'Johnston, Ilhas (até 30/04/2018)');
    EXECUTE PROCEDURE PAIS ('399', 'Japão');
    EXECUTE PROCEDURE PAIS ('403', 'Jordânia');
    EXECUTE PROCEDURE PAIS ('411', 'Kiribati');
    EXECUTE PROCEDURE PAIS ('420', 'Laos, Rep. Pop. Democrática do');
    EXECUTE PROCEDURE PAIS ('423', 'Lebuan, Ilhas (até 30/04/2018)');
    EXECUTE PROCEDURE PAIS ('426', 'Lesoto');
    EXECUTE PROCEDURE PAIS ('427', 'Letônia, República da');
    EXECUTE PROCEDURE PAIS ('431', 'Líbano');
    EXECUTE PROCEDURE PAIS ('434', 'Libéria');
    EXECUTE PROCEDURE PAIS ('438', 'Líbia');
    EXECUTE PROCEDURE PAIS ('440', 'Liechtenstein');
    EXECUTE PROCEDURE PAIS ('442', 'Lituânia, República da');
    EXECUTE PROCEDURE PAIS ('445', 'Luxemburgo');
    EXECUTE PROCEDURE PAIS ('447', 'Macau (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('449', 'Macedônia do Norte');
    EXECUTE PROCEDURE PAIS ('450', 'Madagascar');
    EXECUTE PROCEDURE PAIS ('452', 'Ilha da Madeira (até 30/04/2018)');
    EXECUTE PROCEDURE PAIS ('455', 'Malásia');
    EXECUTE PROCEDURE PAIS ('458', 'Malavi');
    EXECUTE PROCEDURE PAIS ('461', 'Maldivas');
    EXECUTE PROCEDURE PAIS ('464', 'Mali');
    EXECUTE PROCEDURE PAIS ('467', 'Malta');
    EXECUTE PROCEDURE PAIS ('472', 'Marianas do Norte (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('474', 'Marrocos');
    EXECUTE PROCEDURE PAIS ('476', 'Marshall, Ilhas');
    EXECUTE PROCEDURE PAIS ('477', 'Martinica (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('485', 'Maurício');
    EXECUTE PROCEDURE PAIS ('488', 'Mauritânia');
    EXECUTE PROCEDURE PAIS ('489', 'Mayotte (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('490', 'Midway, Ilhas (até 30/04/2018)');
    EXECUTE PROCEDURE PAIS ('493', 'México');
    EXECUTE PROCEDURE PAIS ('494', 'Moldávia, República da');
    EXECUTE PROCEDURE PAIS ('495', 'Mônaco');
    EXECUTE PROCEDURE PAIS ('497', 'Mongólia');
    EXECUTE PROCEDURE PAIS ('498', 'Montenegro');
    EXECUTE PROCEDURE PAIS ('499', 'Micronésia');
    EXECUTE PROCEDURE PAIS ('501', 'Montserrat, Ilhas (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('505', 'Moçambique');
    EXECUTE PROCEDURE PAIS ('507', 'Namíbia');
    EXECUTE PROCEDURE PAIS ('508', 'Nauru');
    EXECUTE PROCEDURE PAIS ('511', 'Christmas, Ilha (Navidad) (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('517', 'Nepal');
    EXECUTE PROCEDURE PAIS ('521', 'Nicarágua');
    EXECUTE PROCEDURE PAIS ('525', 'Níger');
    EXECUTE PROCEDURE PAIS ('528', 'Nigéria');
    EXECUTE PROCEDURE PAIS ('531', 'Niue, Ilha (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('535', 'Norfolk, Ilha (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('538', 'Noruega');
    EXECUTE PROCEDURE PAIS ('542', 'Nova Caledônia (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('545', 'Papua Nova Guiné');
    EXECUTE PROCEDURE PAIS ('548', 'Nova Zelândia');
    EXECUTE PROCEDURE PAIS ('551', 'Vanuatu');
    EXECUTE PROCEDURE PAIS ('556', 'Omã');
    EXECUTE PROCEDURE PAIS ('563', 'Pacífico, Ilhas do (Administração dos EUA) (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('566', 'Pacífico, Ilhas do (Possessão dos EUA) (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('569', 'Pacífico, Ilhas do (Território em Fideicomisso dos) (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('573', 'Países Baixos (Holanda)');
    EXECUTE PROCEDURE PAIS ('575', 'Palau');
    EXECUTE PROCEDURE PAIS ('576', 'Paquistão');
    EXECUTE PROCEDURE PAIS ('578', 'Palestina');
    EXECUTE PROCEDURE PAIS ('580', 'Panamá');
    EXECUTE PROCEDURE PAIS ('583', 'Papua Nova Guiné (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('586', 'Paraguai');
    EXECUTE PROCEDURE PAIS ('589', 'Peru');
    EXECUTE PROCEDURE PAIS ('593', 'Pitcairn, Ilha (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('599', 'Polinésia Francesa (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('603', 'Polônia, República da');
    EXECUTE PROCEDURE PAIS ('607', 'Portugal');
    EXECUTE PROCEDURE PAIS ('611', 'Porto Rico (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('623', 'Quênia');
    EXECUTE PROCEDURE PAIS ('625', 'Quirguiz, República');
    EXECUTE PROCEDURE PAIS ('628', 'Reino Unido');
    EXECUTE PROCEDURE PAIS ('640', 'República Centro-Africana');
    EXECUTE PROCEDURE PAIS ('647', 'República Dominicana');
    EXECUTE PROCEDURE PAIS ('660', 'Reunião, Ilha (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('665', 'Zimbábue');
    EXECUTE PROCEDURE PAIS ('670', 'Romênia');
    EXECUTE PROCEDURE PAIS ('675', 'Ruanda');
    EXECUTE PROCEDURE PAIS ('676', 'Rússia, Federação da');
    EXECUTE PROCEDURE PAIS ('677', 'Salomão, Ilhas');
    EXECUTE PROCEDURE PAIS ('678', 'Saint Kitts e Nevis (até 27/06/2016)');
    EXECUTE PROCEDURE PAIS ('685', 'Saara Ocidental (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('687', 'El Salvador');
    EXECUTE PROCEDURE PAIS ('690', 'Samoa');
    EXECUTE PROCEDURE PAIS ('691', 'Samoa Americana (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('693', 'São Bartolomeu (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('695', 'São Cristóvão e Neves, Ilhas');
    EXECUTE PROCEDURE PAIS ('697', 'San Marino');
    EXECUTE PROCEDURE PAIS ('698', 'São Martinho, Ilha de (Parte Francesa) (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('699', 'São Martinho, Ilha de (Parte Holandesa) (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('700', 'São Pedro e Miquelon (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('705', 'São Vicente e Granadinas');
    EXECUTE PROCEDURE PAIS ('710', 'Santa Helena (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('715', 'Santa Lúcia');
    EXECUTE PROCEDURE PAIS ('720', 'São Tomé e Príncipe, Ilhas');
    EXECUTE PROCEDURE PAIS ('728', 'Senegal');
    EXECUTE PROCEDURE PAIS ('731', 'Seychelles');
    EXECUTE PROCEDURE PAIS ('735', 'Serra Leoa');
    EXECUTE PROCEDURE PAIS ('737', 'Sérvia');
    EXECUTE PROCEDURE PAIS ('738', 'Sikkim (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('741', 'Singapura');
    EXECUTE PROCEDURE PAIS ('744', 'Síria, República Árabe da');
    EXECUTE PROCEDURE PAIS ('748', 'Somália');
    EXECUTE PROCEDURE PAIS ('750', 'Sri Lanka');
    EXECUTE PROCEDURE PAIS ('754', 'eSwatini (Essuatíni, Suazilândia)');
    EXECUTE PROCEDURE PAIS ('755', 'Svalbard e Jan Mayen (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('756', 'África do Sul');
    EXECUTE PROCEDURE PAIS ('759', 'Sudão');
    EXECUTE PROCEDURE PAIS ('760', 'Sudão do Sul');
    EXECUTE PROCEDURE PAIS ('764', 'Suécia');
    EXECUTE PROCEDURE PAIS ('767', 'Suíça');
    EXECUTE PROCEDURE PAIS ('770', 'Suriname');
    EXECUTE PROCEDURE PAIS ('772', 'Tadjiquistão, República do');
    EXECUTE PROCEDURE PAIS ('776', 'Tailândia');
    EXECUTE PROCEDURE PAIS ('780', 'Tanzânia, República Unida da');
    EXECUTE PROCEDURE PAIS ('781', 'Terras Austrais Francesas (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('782', 'Território Brit. Oc. Índico (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('783', 'Djibuti');
    EXECUTE PROCEDURE PAIS ('785', 'Território da Alta Comissão do Pacífico Ocidental (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('788', 'Chade');
    EXECUTE PROCEDURE PAIS ('790', 'Tchecoslováquia (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('791', 'Tcheca, República');
    EXECUTE PROCEDURE PAIS ('795', 'Timor Leste');
    EXECUTE PROCEDURE PAIS ('800', 'Togo');
    EXECUTE PROCEDURE PAIS ('805', 'Toquelau, Ilhas (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('810', 'Tonga');
    EXECUTE PROCEDURE PAIS ('815', 'Trinidad e Tobago');
    EXECUTE PROCEDURE PAIS ('820', 'Tunísia');
    EXECUTE PROCEDURE PAIS ('823', 'Turcas e Caicos, Ilhas (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('824', 'Turcomenistão, República do');
    EXECUTE PROCEDURE PAIS ('827', 'Turquia');
    EXECUTE PROCEDURE PAIS ('828', 'Tuvalu');
    EXECUTE PROCEDURE PAIS ('831', 'Ucrânia');
    EXECUTE PROCEDURE PAIS ('833', 'Uganda');
    EXECUTE PROCEDURE PAIS ('840', 'União das Repúblicas Socialistas Soviéticas (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('845', 'Uruguai');
    EXECUTE PROCEDURE PAIS ('847', 'Uzbequistão, República do');
    EXECUTE PROCEDURE PAIS ('848', 'Vaticano, Estado da Cidade do');
    EXECUTE PROCEDURE PAIS ('850', 'Venezuela');
    EXECUTE PROCEDURE PAIS ('855', 'Vietname Norte (até 13/12/1996)');
    EXECUTE PROCEDURE PAIS ('858', 'Vietnã');
    EXECUTE PROCEDURE PAIS ('863', 'Virgens, Ilhas (Britânicas) (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('866', 'Virgens, Ilhas (EUA) (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('870', 'Fiji');
    EXECUTE PROCEDURE PAIS ('873', 'Wake, Ilha (até 30/04/2018)');
    EXECUTE PROCEDURE PAIS ('875', 'Wallis e Futuna, Ilhas (até 20/11/2022)');
    EXECUTE PROCEDURE PAIS ('888', 'Congo, República Democrática do');
    EXECUTE PROCEDURE PAIS ('890', 'Zâmbia');
    EXECUTE PROCEDURE PAIS ('895', 'Zona do Canal do Panamá (até 27/06/2016)');
END^
SET TERM ; ^
