-- SEFIP occurrence codes (FUNCIONARIOS.CODOCO): exposure to harmful agents and, from 05
-- on, a worker with more than one employment link. ALQ_RAT is the extra rate of the
-- special retirement the exposure gives (12, 9 and 6 per cent for 15, 20 and 25 years).
CREATE TABLE SEFIPTABOCO (
    CODIGO      VARCHAR(2) NOT NULL,
    DESCRICAO   VARCHAR(100),
    ALQ_RAT     NUMERIC(9,2) DEFAULT 0,
    CONSTRAINT PK_SEFIPTABOCO PRIMARY KEY (CODIGO)
);

INSERT INTO SEFIPTABOCO (CODIGO, DESCRICAO, ALQ_RAT) VALUES ('01', 'Não exposição a agente nocivo (trabalhador já esteve exposto)', 0);
INSERT INTO SEFIPTABOCO (CODIGO, DESCRICAO, ALQ_RAT) VALUES ('02', 'Exposição a agente nocivo (aposentadoria especial aos 15 anos)', 12);
INSERT INTO SEFIPTABOCO (CODIGO, DESCRICAO, ALQ_RAT) VALUES ('03', 'Exposição a agente nocivo (aposentadoria especial aos 20 anos)', 9);
INSERT INTO SEFIPTABOCO (CODIGO, DESCRICAO, ALQ_RAT) VALUES ('04', 'Exposição a agente nocivo (aposentadoria especial aos 25 anos)', 6);
INSERT INTO SEFIPTABOCO (CODIGO, DESCRICAO, ALQ_RAT) VALUES ('05', 'Mais de um vínculo: não exposição a agente nocivo', 0);
INSERT INTO SEFIPTABOCO (CODIGO, DESCRICAO, ALQ_RAT) VALUES ('06', 'Mais de um vínculo: exposição (aposentadoria especial aos 15 anos)', 12);
INSERT INTO SEFIPTABOCO (CODIGO, DESCRICAO, ALQ_RAT) VALUES ('07', 'Mais de um vínculo: exposição (aposentadoria especial aos 20 anos)', 9);
INSERT INTO SEFIPTABOCO (CODIGO, DESCRICAO, ALQ_RAT) VALUES ('08', 'Mais de um vínculo: exposição (aposentadoria especial aos 25 anos)', 6);
