-- SEFIP movement codes with the FGTS withdrawal code that goes with each one.
-- Delivered filled; the program only reads it.
CREATE TABLE SEFIPTABMOV (
    CODIGO      VARCHAR(2) NOT NULL,
    DESCRICAO   VARCHAR(150),
    COD_SAQUE   VARCHAR(3),
    CONSTRAINT PK_SEFIPTABMOV PRIMARY KEY (CODIGO)
);

INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('H', 'Rescisão com justa causa, por iniciativa do empregador', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('I1', 'Rescisão sem justa causa, por iniciativa do empregador', '01');
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('I2', 'Rescisão por culpa recíproca ou força maior', '02');
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('I3', 'Rescisão por término do contrato a termo', '04');
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('I4', 'Rescisão sem justa causa do contrato de trabalho do empregado doméstico, por iniciativa do empregador', '01');
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('J', 'Rescisão do contrato de trabalho por iniciativa do empregado', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('K', 'Rescisão a pedido do empregado ou por iniciativa do empregador, com justa causa, de empregado não optante com menos de um ano de serviço', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('L', 'Outros motivos de rescisão do contrato de trabalho', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('M', 'Mudança de regime estatutário', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('N1', 'Transferência de empregado para outro estabelecimento da mesma empresa', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('N2', 'Transferência de empregado para outra empresa que tenha assumido os encargos trabalhistas', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('N3', 'Empregado proveniente de transferência de outro estabelecimento da mesma empresa ou de outra empresa', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('O1', 'Afastamento por acidente do trabalho por período superior a 15 dias', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('O2', 'Novo afastamento em decorrência do mesmo acidente do trabalho', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('O3', 'Afastamento por acidente do trabalho por período igual ou inferior a 15 dias', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('P1', 'Afastamento por doença por período superior a 15 dias', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('P2', 'Novo afastamento em decorrência da mesma doença, dentro de 60 dias contados da cessação do afastamento anterior', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('P3', 'Afastamento por doença por período igual ou inferior a 15 dias', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Q1', 'Afastamento por licença-maternidade', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Q2', 'Prorrogação do afastamento por licença-maternidade', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Q3', 'Afastamento por aborto não criminoso', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Q4', 'Afastamento por licença-maternidade decorrente de adoção ou guarda judicial de criança até 1 ano de idade', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Q5', 'Afastamento por licença-maternidade decorrente de adoção ou guarda judicial de criança de 1 a 4 anos de idade', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Q6', 'Afastamento por licença-maternidade decorrente de adoção ou guarda judicial de criança de 4 a 8 anos de idade', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('R', 'Afastamento para prestar serviço militar', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('S2', 'Falecimento', '23');
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('S3', 'Falecimento motivado por acidente do trabalho', '23');
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('U1', 'Aposentadoria', '05');
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('U3', 'Aposentadoria por invalidez', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('V3', 'Remuneração de comissão e/ou percentagens devidas após a extinção do contrato de trabalho', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('W', 'Afastamento para exercício de mandato sindical', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('X', 'Licença sem vencimentos', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Y', 'Outros motivos de afastamento temporário', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Z1', 'Retorno de afastamento por licença-maternidade', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Z2', 'Retorno de afastamento por acidente do trabalho', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Z3', 'Retorno de novo afastamento por acidente do trabalho', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Z4', 'Retorno de afastamento para prestar serviço militar', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Z5', 'Outros retornos de afastamento temporário', NULL);
INSERT INTO SEFIPTABMOV (CODIGO, DESCRICAO, COD_SAQUE) VALUES ('Z6', 'Retorno de afastamento por doença', NULL);
