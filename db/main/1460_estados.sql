-- The Brazilian states (units of the federation): the abbreviation the registries keep
-- (UF), its name and the IBGE state code (CODUF) that opens every IBGE city code.
--
-- The script also brings an existing database up to date at login: it creates the table
-- when missing, adds the IBGE code column when missing and adds the states the table
-- lacks, leaving the rows already there as they are (a missing IBGE code is filled in).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ESTADOS')) THEN
        EXECUTE STATEMENT '
CREATE TABLE ESTADOS (
    UF      CHAR(2) NOT NULL,
    NOME    VARCHAR(40),
    CODUF   CHAR(2),
    CONSTRAINT PK_ESTADOS PRIMARY KEY (UF)
)';
END^

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'ESTADOS' AND RDB$FIELD_NAME = 'CODUF')) THEN
        EXECUTE STATEMENT 'ALTER TABLE ESTADOS ADD CODUF CHAR(2)';
END^

EXECUTE BLOCK AS
    DECLARE PROCEDURE ESTADO (UF CHAR(2), NOME VARCHAR(40), CODUF CHAR(2)) AS
    BEGIN
        IF (NOT EXISTS (SELECT 1 FROM ESTADOS WHERE UF = :UF)) THEN
            INSERT INTO ESTADOS (UF, NOME, CODUF) VALUES (:UF, :NOME, :CODUF);
        ELSE
            UPDATE ESTADOS SET CODUF = :CODUF WHERE UF = :UF AND CODUF IS NULL;
    END
BEGIN
    EXECUTE PROCEDURE ESTADO ('RO', 'Rondônia', '11');
    EXECUTE PROCEDURE ESTADO ('AC', 'Acre', '12');
    EXECUTE PROCEDURE ESTADO ('AM', 'Amazonas', '13');
    EXECUTE PROCEDURE ESTADO ('RR', 'Roraima', '14');
    EXECUTE PROCEDURE ESTADO ('PA', 'Pará', '15');
    EXECUTE PROCEDURE ESTADO ('AP', 'Amapá', '16');
    EXECUTE PROCEDURE ESTADO ('TO', 'Tocantins', '17');
    EXECUTE PROCEDURE ESTADO ('MA', 'Maranhão', '21');
    EXECUTE PROCEDURE ESTADO ('PI', 'Piauí', '22');
    EXECUTE PROCEDURE ESTADO ('CE', 'Ceará', '23');
    EXECUTE PROCEDURE ESTADO ('RN', 'Rio Grande do Norte', '24');
    EXECUTE PROCEDURE ESTADO ('PB', 'Paraíba', '25');
    EXECUTE PROCEDURE ESTADO ('PE', 'Pernambuco', '26');
    EXECUTE PROCEDURE ESTADO ('AL', 'Alagoas', '27');
    EXECUTE PROCEDURE ESTADO ('SE', 'Sergipe', '28');
    EXECUTE PROCEDURE ESTADO ('BA', 'Bahia', '29');
    EXECUTE PROCEDURE ESTADO ('MG', 'Minas Gerais', '31');
    EXECUTE PROCEDURE ESTADO ('ES', 'Espírito Santo', '32');
    EXECUTE PROCEDURE ESTADO ('RJ', 'Rio de Janeiro', '33');
    EXECUTE PROCEDURE ESTADO ('SP', 'São Paulo', '35');
    EXECUTE PROCEDURE ESTADO ('PR', 'Paraná', '41');
    EXECUTE PROCEDURE ESTADO ('SC', 'Santa Catarina', '42');
    EXECUTE PROCEDURE ESTADO ('RS', 'Rio Grande do Sul', '43');
    EXECUTE PROCEDURE ESTADO ('MS', 'Mato Grosso do Sul', '50');
    EXECUTE PROCEDURE ESTADO ('MT', 'Mato Grosso', '51');
    EXECUTE PROCEDURE ESTADO ('GO', 'Goiás', '52');
    EXECUTE PROCEDURE ESTADO ('DF', 'Distrito Federal', '53');
END^
SET TERM ; ^
