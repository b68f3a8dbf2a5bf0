-- The support console's test table: its "Criar tabela" button checks that the table is there
-- (the schema is made by the upgrade at login, never by a button).
CREATE TABLE TBTESTE (
    COD_TESTE   INTEGER NOT NULL,
    NOME_TESTE  VARCHAR(40),
    CONSTRAINT PK_TBTESTE PRIMARY KEY (COD_TESTE)
);
