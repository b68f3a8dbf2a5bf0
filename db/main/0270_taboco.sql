-- Occurrence codes: below 100 termination reasons, above 100 leaves (113 work
-- accident, 115 maternity, 116 illness have fixed meanings in the calculation).
-- Each carries the codes the official returns know it by.
CREATE TABLE TABOCO (
    CODIGO      INTEGER NOT NULL,
    DESCRICAO   VARCHAR(40),
    CODRAIS     VARCHAR(2),
    CODSEFIP    VARCHAR(2),
    CODSAQUE    CHAR(2),
    CODAFT      VARCHAR(5),
    IMP_AVISO   CHAR(1),
    COD_ES      CHAR(2),
    CAGED       VARCHAR(3),
    CONSTRAINT PK_TABOCO PRIMARY KEY (CODIGO)
);

CREATE INDEX IDX_TABOCO_CODAFT ON TABOCO (CODAFT);
