-- The deduction of a resignation's notice not worked (CLT art. 487 §2º: the employer may
-- deduct the salary of the notice's days the employee did not work). The rights screen
-- offers it as the clerk's choice; it is written as the system's item 509 "AVISO PRÉVIO
-- NÃO CUMPRIDO", a deduction entering no base, printed in the termination form's field
-- 103 ("Aviso-Prévio Indenizado", among the deductions), through the right '103' of every
-- resignation cause (eSocial reason 07, or code 4 of the standard table without a reason).
-- Only what is missing is added: a company's catalogue that already has its 509, a form
-- field already given to 509 and a cause that already has its '103' right keep theirs; a
-- database whose 509 is some other item of the client's gets nothing at all. Run again,
-- it finds its rows and adds nothing.

SET TERM ^ ;

CREATE PROCEDURE RESCISOES_AVISO_NAO_CUMPRIDO
AS
DECLARE VARIABLE EMPRESA INTEGER;
DECLARE VARIABLE CAUSA INTEGER;
DECLARE VARIABLE PROXIMO INTEGER;
BEGIN
    IF (EXISTS (SELECT 1 FROM TABREMDESC T
                 WHERE T.CODIGO = '509' AND COALESCE(TRIM(T.CODRES), '') <> '103'
                   AND COALESCE(T.DESCRICAO, '') <> 'AVISO PRÉVIO NÃO CUMPRIDO')) THEN
        EXIT;
    FOR SELECT E.CODIGO FROM EMPRESA E
         WHERE NOT EXISTS (SELECT 1 FROM TABREMDESC T WHERE T.CODIGO = '509' AND T.EMPRESA = E.CODIGO)
          INTO :EMPRESA
    DO
        INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, SIGLA, INSS, IR, FGTS, SINDICAL, EXTRA, RSR, ADC,
                                UMTERCO, INC_PIS, INC_SIOPE, DECIMO, FERIAS, SALMAT, TIPO, ATIVO, PAG_AUT, IMPRIM,
                                CODRES, TIPO_LANC, SIT_ES)
        VALUES ('509', :EMPRESA, 'AVISO PRÉVIO NÃO CUMPRIDO', 'AVISODES', 'N', 'N', 'N', 'N', 'N', 'N', 'N',
                'N', 'N', 'N', 'N', 'N', 1, 1, 'S', 'N', 0, '103', 'AUTO', '0');
    IF (NOT EXISTS (SELECT 1 FROM RESCISOES_CAMPOS WHERE CODRDE = '509')) THEN
        INSERT INTO RESCISOES_CAMPOS (CODRES, DESCRICAO, TIPO, CODRDE, TIPO_PAG)
        VALUES ('103', 'Aviso-Prévio Indenizado', 1, '509', 'd');
    FOR SELECT O.CODIGO FROM TABOCO O
         WHERE (TRIM(O.COD_ES) = '07' OR (COALESCE(TRIM(O.COD_ES), '') = '' AND O.CODIGO = 4))
           AND NOT EXISTS (SELECT 1 FROM RESCISOES_DIREITOS D WHERE D.CODAFT = O.CODIGO AND TRIM(D.CODRES) = '103')
         ORDER BY O.CODIGO
          INTO :CAUSA
    DO
    BEGIN
        SELECT COALESCE(MAX(CODIGO), 0) FROM RESCISOES_DIREITOS INTO :PROXIMO;
        INSERT INTO RESCISOES_DIREITOS (CODIGO, CODAFT, CODRES, CODRDE, DESCRICAO, TIPO, ALTERAR, DED_PAG)
        VALUES (:PROXIMO + 1, :CAUSA, '103', '509', 'AVISO PRÉVIO NÃO CUMPRIDO (DESCONTO, ART. 487 §2º)', 0, 1, 'N');
    END
END^

SET TERM ; ^

EXECUTE PROCEDURE RESCISOES_AVISO_NAO_CUMPRIDO;
