-- Work schedules (for every company): up to three entry/exit pairs a day and the
-- daily, weekly and monthly hours. CODIGO is given by the database. The ES1050_
-- columns are the eSocial schedule (event S-1050).
CREATE TABLE HORARIO (
    CODIGO         INTEGER NOT NULL,
    DESCRICAO      VARCHAR(40),
    ENTRADA01      TIME,
    SAIDA01        TIME,
    ENTRADA02      TIME,
    SAIDA02        TIME,
    ENTRADA03      TIME,
    SAIDA03        TIME,
    JORDIA         INTEGER DEFAULT 0,
    JORSEMANAL     INTEGER DEFAULT 0,
    JORNADA        INTEGER DEFAULT 0,
    ES1050_14      VARCHAR(30),
    ES1050_15      VARCHAR(7),
    ES1050_16      VARCHAR(7),
    ES1050_17      VARCHAR(30),
    ES1050_18      VARCHAR(30),
    ES1050_19      VARCHAR(30),
    ES1050_20      INTEGER,
    ES1050_21      CHAR(1),
    ES1050_22      VARCHAR(30),
    ES1050_23      CHAR(1),
    ES1050_24      INTEGER,
    SIT_ES         CHAR(1) DEFAULT '0',
    REC_ES         VARCHAR(40),
    ID_ESCONTROLE  INTEGER,
    CONSTRAINT PK_HORARIO PRIMARY KEY (CODIGO)
);

CREATE GENERATOR GEN_HORARIO;

SET TERM ^ ;
CREATE TRIGGER HORARIO_BI FOR HORARIO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = GEN_ID(GEN_HORARIO, 1);
END^
SET TERM ; ^
