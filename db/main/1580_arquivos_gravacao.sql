-- Files whose record commits before they take their names: a writer records here, in the
-- same transaction as what the file stands for (a bank remittance marked sent, its file
-- number), the file written whole under its temporary name and the name it takes; after
-- the commit the file is renamed and its row removed. A row left by a stop in between
-- is finished (the file renamed) at the writer's next opening, so the file on disk and
-- its record always agree.
CREATE TABLE ARQUIVOS_GRAVACAO (
    ID          INTEGER NOT NULL,
    PROVISORIO  VARCHAR(1000) NOT NULL,
    DESTINO     VARCHAR(1000) NOT NULL,
    ORIGEM      VARCHAR(60),
    DATAHORA    TIMESTAMP,
    CONSTRAINT PK_ARQUIVOS_GRAVACAO PRIMARY KEY (ID)
);
CREATE GENERATOR GEN_ARQUIVOS_GRAVACAO;

SET TERM ^ ;
CREATE TRIGGER ARQUIVOS_GRAVACAO_BI FOR ARQUIVOS_GRAVACAO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL OR NEW.ID = 0) THEN
        NEW.ID = GEN_ID(GEN_ARQUIVOS_GRAVACAO, 1);
    IF (NEW.DATAHORA IS NULL) THEN
        NEW.DATAHORA = CURRENT_TIMESTAMP;
END^
SET TERM ; ^
