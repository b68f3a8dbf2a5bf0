-- The company a CNAB 240 remittance named in its headers (the CNPJ at 19-32 and the
-- agreement with the bank at 33-52 of its file header), kept with the batch's bank
-- document so that the bank's return of another company is never applied to the batch.
-- Empty for batches sent before they were kept. Added only where missing.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'LOTE_DOCPAG'
                    AND RDB$FIELD_NAME = 'CNPJ_REMESSA')) THEN
        EXECUTE STATEMENT 'ALTER TABLE LOTE_DOCPAG ADD CNPJ_REMESSA VARCHAR(14)';
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'LOTE_DOCPAG'
                    AND RDB$FIELD_NAME = 'CONVENIO_REMESSA')) THEN
        EXECUTE STATEMENT 'ALTER TABLE LOTE_DOCPAG ADD CONVENIO_REMESSA VARCHAR(20)';
END^
SET TERM ; ^
