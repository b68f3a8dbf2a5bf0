-- Standard fixed-date national holidays, from which the holidays of a year and
-- the monthly calendar are generated. DIA_MES: day (2 digits) then month (2
-- digits). Delivered filled; the program only reads it.
CREATE TABLE FERIADOS_PADRAO (
    CODIGO      INTEGER NOT NULL,
    DESCRICAO   VARCHAR(50),
    DIA_MES     CHAR(4),
    CONSTRAINT PK_FERIADOS_PADRAO PRIMARY KEY (CODIGO)
);

INSERT INTO FERIADOS_PADRAO (CODIGO, DESCRICAO, DIA_MES) VALUES (1, 'Confraternização Universal', '0101');
INSERT INTO FERIADOS_PADRAO (CODIGO, DESCRICAO, DIA_MES) VALUES (2, 'Tiradentes', '2104');
INSERT INTO FERIADOS_PADRAO (CODIGO, DESCRICAO, DIA_MES) VALUES (3, 'Dia do Trabalho', '0105');
INSERT INTO FERIADOS_PADRAO (CODIGO, DESCRICAO, DIA_MES) VALUES (4, 'Independência do Brasil', '0709');
INSERT INTO FERIADOS_PADRAO (CODIGO, DESCRICAO, DIA_MES) VALUES (5, 'Nossa Senhora Aparecida', '1210');
INSERT INTO FERIADOS_PADRAO (CODIGO, DESCRICAO, DIA_MES) VALUES (6, 'Finados', '0211');
INSERT INTO FERIADOS_PADRAO (CODIGO, DESCRICAO, DIA_MES) VALUES (7, 'Proclamação da República', '1511');
INSERT INTO FERIADOS_PADRAO (CODIGO, DESCRICAO, DIA_MES) VALUES (8, 'Dia Nacional de Zumbi e da Consciência Negra', '2011');
INSERT INTO FERIADOS_PADRAO (CODIGO, DESCRICAO, DIA_MES) VALUES (9, 'Natal', '2512');
