-- What the work-environment conditions event (eSocial S-2240) declares beyond the period
-- and its environments' names:
-- - of the period (ES_2240), the company of its employee (EMPRESA: an employee code is
--   unique only within a company; a period written before is read as one of its
--   employee's company), the person answering for the environmental records: CPF_RESP,
--   the class council IDE_OC ("1" CRM, "4" CREA, "9" other, then named in DSC_OC), the
--   registration NR_OC and its state UF_OC;
-- - of each environment (ES_2240AMBIENTE), where it is: LOCAL_AMB ("1" the employer's own
--   establishment, "2" a third party's), TP_INSC ("1" CNPJ, "3" CAEPF, "4" CNO) and NR_INSC;
-- - ES_2240AGENTE, the harmful agents of one period (ID_2240 = ES_2240.CODIGO), each with
--   its code of eSocial table 24 (COD_AGNOC, "09.01.001" for no exposure), description,
--   assessment (TP_AVAL "1" quantitative with INT_CONC, LIM_TOL, UN_MED and TEC_MEDICAO;
--   "2" qualitative) and protection: UTILIZ_EPC / UTILIZ_EPI ("0" not applicable, "1" not
--   used, "2" used), their effectiveness EFIC_EPC / EFIC_EPI ("S"/"N"), the EPI's approval
--   certificate DOC_AVAL and the six NR-06/NR-09 requirements of the EPI (S/N). An agent
--   goes with its period.
-- Rows written before keep these columns empty.
ALTER TABLE ES_2240 ADD EMPRESA INTEGER;
ALTER TABLE ES_2240 ADD CPF_RESP VARCHAR(11);
ALTER TABLE ES_2240 ADD IDE_OC CHAR(1);
ALTER TABLE ES_2240 ADD DSC_OC VARCHAR(20);
ALTER TABLE ES_2240 ADD NR_OC VARCHAR(14);
ALTER TABLE ES_2240 ADD UF_OC CHAR(2);
ALTER TABLE ES_2240AMBIENTE ADD LOCAL_AMB CHAR(1);
ALTER TABLE ES_2240AMBIENTE ADD TP_INSC CHAR(1);
ALTER TABLE ES_2240AMBIENTE ADD NR_INSC VARCHAR(14);

CREATE TABLE ES_2240AGENTE (
    CODIGO          INTEGER NOT NULL,
    ID_2240         INTEGER NOT NULL,
    MATFUN          INTEGER,
    COD_AGNOC       VARCHAR(9),
    DSC_AGNOC       VARCHAR(100),
    TP_AVAL         CHAR(1),
    INT_CONC        NUMERIC(10,4),
    LIM_TOL         NUMERIC(10,4),
    UN_MED          VARCHAR(2),
    TEC_MEDICAO     VARCHAR(40),
    UTILIZ_EPC      CHAR(1),
    EFIC_EPC        CHAR(1),
    UTILIZ_EPI      CHAR(1),
    EFIC_EPI        CHAR(1),
    DOC_AVAL        VARCHAR(255),
    MED_PROTECAO    CHAR(1),
    COND_FUNCTO     CHAR(1),
    USO_ININT       CHAR(1),
    PRZ_VALID       CHAR(1),
    PERIODIC_TROCA  CHAR(1),
    HIGIENIZACAO    CHAR(1),
    CONSTRAINT PK_ES_2240AGENTE PRIMARY KEY (CODIGO),
    CONSTRAINT FK_ES_2240AGENTE_2240 FOREIGN KEY (ID_2240) REFERENCES ES_2240 (CODIGO) ON DELETE CASCADE
);
CREATE SEQUENCE GEN_ES_2240AGENTE;
SET TERM ^ ;
CREATE TRIGGER ES_2240AGENTE_BI FOR ES_2240AGENTE ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = NEXT VALUE FOR GEN_ES_2240AGENTE;
END^
SET TERM ; ^
