-- eSocial events handed to the monitor whose answer is not recorded yet: one row is
-- committed before the event file is handed over and removed in the transaction that
-- writes the send-log row (ES_CONTROLE) and the sender's own mark. A row left by a
-- crash, a dropped server or a monitor that never answered means the event may have
-- reached eSocial: the next send of the same event asks the clerk to check first.
CREATE TABLE ES_ENVIANDO (
    EMPRESA     INTEGER NOT NULL,
    ARQUIVO     VARCHAR(10) NOT NULL,
    REFERENCIA  VARCHAR(10) DEFAULT '' NOT NULL,
    MESANO      VARCHAR(10) DEFAULT '' NOT NULL,
    MATFUN      INTEGER DEFAULT 0 NOT NULL,
    INICIO      TIMESTAMP,
    CODUSU      INTEGER,
    CONSTRAINT PK_ES_ENVIANDO PRIMARY KEY (EMPRESA, ARQUIVO, REFERENCIA, MESANO, MATFUN)
);
