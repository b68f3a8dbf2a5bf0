-- Kinds of Simples taxation as the SEFIP and the annual returns know them (the company's SIMPLES).
CREATE TABLE SEFIPSIMPLES (
    CODIGO      SMALLINT NOT NULL,
    DESCRICAO   VARCHAR(150),
    CONSTRAINT PK_SEFIPSIMPLES PRIMARY KEY (CODIGO)
);

INSERT INTO SEFIPSIMPLES (CODIGO, DESCRICAO) VALUES (1, 'Não Optante');
INSERT INTO SEFIPSIMPLES (CODIGO, DESCRICAO) VALUES (2, 'Optante');
INSERT INTO SEFIPSIMPLES (CODIGO, DESCRICAO) VALUES (3, 'Optante -  faturamento anual superior a R$1.200.000,00');
INSERT INTO SEFIPSIMPLES (CODIGO, DESCRICAO) VALUES (4, 'Não Optante - Produtor Rural Pessoa Física  (CEI e FPAS 604 )');
INSERT INTO SEFIPSIMPLES (CODIGO, DESCRICAO) VALUES (5, 'Não Optante - Empresa com Liminar para não recolhimento da Cont.');
INSERT INTO SEFIPSIMPLES (CODIGO, DESCRICAO) VALUES (6, 'Optante -  faturamento anual superior a R$1.200.000,00');
