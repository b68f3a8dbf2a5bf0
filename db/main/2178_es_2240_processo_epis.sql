-- What a harmful agent of a risk period (ES_2240AGENTE) declares in the work-environment
-- conditions event (eSocial S-2240) beyond what it kept:
-- - NR_PROC_JUD, the number of the judicial or administrative process that included the
--   agent (code 05.01.001 of eSocial table 24), 17, 20 or 21 digits;
-- - ES_2240EPI, the approval certificates (CA) of the EPIs worn against it, one a row
--   (ID_AGENTE = ES_2240AGENTE.CODIGO, DOC_AVAL), in the order typed; they go with their
--   agent.
-- The one certificate an agent kept in its own DOC_AVAL becomes its first row here (the
-- column is left as it was); an agent that already has certificates here gets none.
ALTER TABLE ES_2240AGENTE ADD NR_PROC_JUD VARCHAR(21);

CREATE TABLE ES_2240EPI (
    CODIGO      INTEGER NOT NULL,
    ID_AGENTE   INTEGER NOT NULL,
    MATFUN      INTEGER,
    DOC_AVAL    VARCHAR(255),
    CONSTRAINT PK_ES_2240EPI PRIMARY KEY (CODIGO),
    CONSTRAINT FK_ES_2240EPI_AGENTE FOREIGN KEY (ID_AGENTE) REFERENCES ES_2240AGENTE (CODIGO) ON DELETE CASCADE
);
CREATE SEQUENCE GEN_ES_2240EPI;
SET TERM ^ ;
CREATE TRIGGER ES_2240EPI_BI FOR ES_2240EPI ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = NEXT VALUE FOR GEN_ES_2240EPI;
END^
SET TERM ; ^

INSERT INTO ES_2240EPI (ID_AGENTE, MATFUN, DOC_AVAL)
SELECT A.CODIGO, A.MATFUN, TRIM(A.DOC_AVAL)
  FROM ES_2240AGENTE A
 WHERE TRIM(COALESCE(A.DOC_AVAL, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM ES_2240EPI E WHERE E.ID_AGENTE = A.CODIGO);
