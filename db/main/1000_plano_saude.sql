-- Health-plan operators: CNPJ, name and CNES of the operator, and the pay item
-- (COD_RDE) through which the plan is deducted from the payroll. The employee's
-- plan is FUNCIONARIOS.PLANO_SAUDE. Created only when the payments' scripts
-- have not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PLANO_SAUDE')) THEN
    BEGIN
        EXECUTE STATEMENT '
CREATE TABLE PLANO_SAUDE (
    CODIGO     INTEGER NOT NULL,
    CNPJ       VARCHAR(14),
    NOME       VARCHAR(150),
    CNES       VARCHAR(6),
    COD_RDE    CHAR(3),
    CONSTRAINT PK_PLANO_SAUDE PRIMARY KEY (CODIGO)
)';
    END
END^
SET TERM ; ^
