-- Occurrence codes of the banks' CNAB 240 return files (FEBRABAN's list, shared by the
-- banks): the code the bank writes at positions 231-240 of a returned segment, and its
-- text. The credit screen's "Retorno" shows the texts and refuses a return that carries
-- a code missing here; a clerk may add a bank's own codes.
CREATE TABLE BANCOS_RETORNO (
    CODIGO     VARCHAR(2) NOT NULL,
    DESCRICAO  VARCHAR(100),
    CONSTRAINT PK_BANCOS_RETORNO PRIMARY KEY (CODIGO)
);

INSERT INTO BANCOS_RETORNO VALUES ('00', 'Crédito ou Débito Efetivado');
INSERT INTO BANCOS_RETORNO VALUES ('01', 'Insuficiência de Fundos - Débito Não Efetuado');
INSERT INTO BANCOS_RETORNO VALUES ('02', 'Crédito ou Débito Cancelado pelo Pagador/Credor');
INSERT INTO BANCOS_RETORNO VALUES ('03', 'Débito Autorizado pela Agência - Efetuado');
INSERT INTO BANCOS_RETORNO VALUES ('AA', 'Controle Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AB', 'Tipo de Operação Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AC', 'Tipo de Serviço Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AD', 'Forma de Lançamento Inválida');
INSERT INTO BANCOS_RETORNO VALUES ('AE', 'Tipo/Número de Inscrição Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AF', 'Código de Convênio Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AG', 'Agência/Conta Corrente/DV Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AH', 'Nº Sequencial do Registro no Lote Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AI', 'Código de Segmento de Detalhe Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AJ', 'Tipo de Movimento Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AK', 'Código da Câmara de Compensação do Banco Favorecido Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AL', 'Código do Banco Favorecido ou Depositário Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AM', 'Agência Mantenedora da Conta Corrente do Favorecido Inválida');
INSERT INTO BANCOS_RETORNO VALUES ('AN', 'Conta Corrente/DV do Favorecido Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AO', 'Nome do Favorecido Não Informado');
INSERT INTO BANCOS_RETORNO VALUES ('AP', 'Data Lançamento Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AQ', 'Tipo/Quantidade da Moeda Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AR', 'Valor do Lançamento Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AS', 'Aviso ao Favorecido - Identificação Inválida');
INSERT INTO BANCOS_RETORNO VALUES ('AT', 'Tipo/Número de Inscrição do Favorecido Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AU', 'Logradouro do Favorecido Não Informado');
INSERT INTO BANCOS_RETORNO VALUES ('AV', 'Nº do Local do Favorecido Não Informado');
INSERT INTO BANCOS_RETORNO VALUES ('AW', 'Cidade do Favorecido Não Informada');
INSERT INTO BANCOS_RETORNO VALUES ('AX', 'CEP/Complemento do Favorecido Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('AY', 'Sigla do Estado do Favorecido Inválida');
INSERT INTO BANCOS_RETORNO VALUES ('AZ', 'Código/Nome do Banco Depositário Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('BA', 'Código/Nome da Agência Depositária Não Informado');
INSERT INTO BANCOS_RETORNO VALUES ('BB', 'Seu Número Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('BC', 'Nosso Número Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('BD', 'Inclusão Efetuada com Sucesso');
INSERT INTO BANCOS_RETORNO VALUES ('BE', 'Alteração Efetuada com Sucesso');
INSERT INTO BANCOS_RETORNO VALUES ('BF', 'Exclusão Efetuada com Sucesso');
INSERT INTO BANCOS_RETORNO VALUES ('BG', 'Agência/Conta Impedida Legalmente');
INSERT INTO BANCOS_RETORNO VALUES ('HA', 'Lote Não Aceito');
INSERT INTO BANCOS_RETORNO VALUES ('HB', 'Inscrição da Empresa Inválida para o Contrato');
INSERT INTO BANCOS_RETORNO VALUES ('HC', 'Convênio com a Empresa Inexistente/Inválido para o Contrato');
INSERT INTO BANCOS_RETORNO VALUES ('HD', 'Agência/Conta Corrente da Empresa Inexistente/Inválido para o Contrato');
INSERT INTO BANCOS_RETORNO VALUES ('HE', 'Tipo de Serviço Inválido para o Contrato');
INSERT INTO BANCOS_RETORNO VALUES ('HF', 'Conta Corrente da Empresa com Saldo Insuficiente');
INSERT INTO BANCOS_RETORNO VALUES ('HG', 'Lote de Serviço Fora de Sequência');
INSERT INTO BANCOS_RETORNO VALUES ('HH', 'Lote de Serviço Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('HI', 'Arquivo Não Aceito');
INSERT INTO BANCOS_RETORNO VALUES ('HJ', 'Tipo de Registro Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('HK', 'Código Remessa/Retorno Inválido');
INSERT INTO BANCOS_RETORNO VALUES ('HL', 'Versão de Layout Inválida');
INSERT INTO BANCOS_RETORNO VALUES ('TA', 'Lote Não Aceito - Totais do Lote com Diferença');

-- Each return file applied to a payroll batch's credit, known by the SHA-1 of its bytes:
-- the same file read again is shown but changes nothing.
CREATE TABLE RETORNO_CREDITO (
    EMPRESA    INTEGER NOT NULL,
    RESUMO     CHAR(40) NOT NULL,
    MESANO     CHAR(6) NOT NULL,
    LOTE       INTEGER NOT NULL,
    BANCO      CHAR(3),
    ARQUIVO    INTEGER,
    APLICADO   TIMESTAMP,
    PAGOS      INTEGER DEFAULT 0,
    RECUSADOS  INTEGER DEFAULT 0,
    CONSTRAINT PK_RETORNO_CREDITO PRIMARY KEY (EMPRESA, RESUMO)
);

-- The bank's file number of the remittance that carried the batch's credit (positions
-- 4-7 of its batch records), which the bank's return repeats.
ALTER TABLE LOTE_DOCPAG ADD ARQUIVO_BANCO INTEGER;
