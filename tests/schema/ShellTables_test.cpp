// The shell and reference tables of the main database: keys the database gives,
// keys that are unique per company, defaults and required columns the screens
// rely on, the field-level audit, and the demo client's rows.
#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::db::DbError;

namespace {

// Takes plain ASCII amounts such as "0.01" with a dot as decimal point. The parse result is
// dereferenced without a check, so the text must be a literal that parses.
Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// QVariant::value gives a default-constructed Currency when the variant holds nothing it can
// convert, so a NULL column also reads as Currency().
Currency moneyOf(const QVariant &v)
{
    return v.value<Currency>();
}

// Reads the first column of the first row and ignores the rest. No rows gives a null QVariant,
// which toInt() turns into 0 and toString() into an empty string; the COUNT queries below return a
// row in either case, so their 0 is a real count.
QVariant scalar(db::Connection &c, const QString &sql, const std::vector<QVariant> &params = {})
{
    const auto r = c.execute(sql, params);
    return r.rows.empty() ? QVariant() : r.rows.at(0).at(0);
}

// Check digits of the registration numbers written into the demo rows.
bool cnpjValido(const QString &cnpj)
{
    // The length is checked first because the code below reads positions up to 13 without further
    // checks.
    if (cnpj.size() != 14)
        return false;
    // Works out the check digit that follows the first n digits: n = 12 for the first one, n = 13
    // for the second, which also covers the first check digit.
    auto digito = [&](int n) {
        // The weights are lined up on the right: the last digit read is multiplied by 2. With n =
        // 13 reading starts at the 6, with n = 12 the index i + 1 skips it and starts at the 5.
        static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += cnpj.at(i).digitValue() * pesos[i + 13 - n];
        // Remainders 0 and 1 both give digit 0, as 11 - r would have two digits. For the CNPJ used
        // in the SINDICATOS rows of this file the first sum is 177, remainder 1, digit 0; the
        // second is 176, remainder 0, digit 0.
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    // Both digits must match; the second is computed over the first as written, not as calculated.
    return digito(12) == cnpj.at(12).digitValue() && digito(13) == cnpj.at(13).digitValue();
}

bool cpfValido(const QString &cpf)
{
    // Same guard as for the CNPJ: positions up to 10 are read below.
    if (cpf.size() != 11)
        return false;
    // The weights fall from n + 1 to 2, so 10 to 2 for the first check digit and 11 to 2 for the
    // second.
    auto digito = [&](int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += cpf.at(i).digitValue() * (n + 1 - i);
        // Multiplying by 10 before taking the remainder gives 11 - soma % 11 directly: a sum of
        // 295 gives 2950 % 11 = 2, and 11 - 295 % 11 is 2 as well. A result of 10 does not fit one
        // digit and counts as 0.
        const int r = soma * 10 % 11;
        return r == 10 ? 0 : r;
    };
    return digito(9) == cpf.at(9).digitValue() && digito(10) == cpf.at(10).digitValue();
}

// ---------------------------------------------------------------------------
// Keys the database gives on insert

struct GeneratedKey {
    // The four fields are pasted into the statement as SQL text, not bound as parameters. The
    // table name also becomes the test's name suffix.
    const char *table;
    // Column the database fills; it is read back through RETURNING.
    const char *key;
    // Must not contain the key column, because the test adds it itself for the insert that passes
    // 0.
    const char *columns;
    // SQL expressions in the order of the columns, with string literals carrying their own quotes.
    // They are inserted three times, so they must not break a unique rule on repetition; a
    // subquery can supply a fresh value each time.
    const char *values;
};

// Holds no state; the test body opens its own database, so the tables do not influence each
// other's keys.
class KeysGivenByTheDatabase : public ::testing::TestWithParam<GeneratedKey> {};

// Inserts the same values three times, twice without the key and once with 0, and expects three
// consecutive keys such as 1, 2 and 3.
TEST_P(KeysGivenByTheDatabase, EachInsertGetsTheNextKeyAlsoWhenZeroIsPassed)
{
    test::TestDatabase db;
    auto &c = db.connection();
    const GeneratedKey &k = GetParam();
    // All four arguments go to a single arg() call, which replaces the markers in one pass, so a
    // percent sign inside a pasted value would not be taken for a marker.
    const QString semChave = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                 .arg(QLatin1String(k.table), QLatin1String(k.columns), QLatin1String(k.values),
                                      QLatin1String(k.key));
    const qlonglong first = c.execute(semChave).rows.at(0).at(0).toLongLong();
    // Running the identical text again shows that the key alone is enough to keep the two rows
    // apart.
    const qlonglong second = c.execute(semChave).rows.at(0).at(0).toLongLong();
    // Zero is the value that asks for a key, so a key handed out must be above it.
    EXPECT_GT(first, 0);
    // Exactly one higher, not merely larger: a trigger that drew two numbers for one insert would
    // fail here.
    EXPECT_EQ(second, first + 1);

    // a screen that leaves 0 in the key of a new row gets the next key as well
    const QString comZero = QStringLiteral("INSERT INTO %1 (%4, %2) VALUES (0, %3) RETURNING %4")
                                .arg(QLatin1String(k.table), QLatin1String(k.columns), QLatin1String(k.values),
                                     QLatin1String(k.key));
    // If 0 were stored as given, RETURNING would bring back 0; if the key had been drawn twice,
    // the result would be past second + 1.
    EXPECT_EQ(c.execute(comZero).rows.at(0).at(0).toLongLong(), second + 1);
}

// MES_PROC computes its month from the row count so that the three inserts differ: starting from
// an empty table they are '012030', '022030' and '032030'. The name generator needs a distinct
// name per row, made of letters, digits and underscores, which the table names satisfy.
INSTANTIATE_TEST_SUITE_P(
    ShellTables, KeysGivenByTheDatabase,
    ::testing::Values(GeneratedKey{"HORARIO", "CODIGO", "DESCRICAO, JORNADA", "'COMERCIAL', 220"},
                      GeneratedKey{"LOTE_LANCTO", "CODIGO", "MATFUN, EMPRESA, MESANO, CODRDE, VALOR",
                                   "7, 1, '122026', '110', 10"},
                      GeneratedKey{"USUARIOS", "CODUSU", "NOME, NIVEL", "'ANA', 0"},
                      GeneratedKey{"CALCULOS", "CODIGO", "CODUSU, IPACESSO, STATUS", "1, '10.0.0.1', 'L'"},  // released rows: one lock is held at a time
                      GeneratedKey{"MES_PROC", "CODIGO", "MESANO",
                                   "LPAD(CAST((SELECT COUNT(*) FROM MES_PROC) + 1 AS VARCHAR(2)), 2, '0') || '2030'"},
                      GeneratedKey{"SINDICATOS", "CODIGO", "CNPJ", "'05714823000100'"},
                      GeneratedKey{"FERIADOS", "ID_FER", "DATA, ANO", "'2026-12-25', '2026'"},
                      GeneratedKey{"TABCARGOS", "TABELA", "EMPRESA", "1"},
                      GeneratedKey{"SISTEMA_MODULOS", "CODIGO", "CODUSU, ITEM", "2, 0"},
                      GeneratedKey{"USUARIOS_ACESSO", "CODIGO", "CODUSU, TABELA", "2, 'HORARIO'"},
                      GeneratedKey{"PAR_SISTEMA", "CODIGO", "PAR_ID", "'XML_INI'"},
                      GeneratedKey{"LOG_CAMPOS", "CODIGO", "TABELA, CAMPO", "'SETORES', 'NOMESETOR'"},
                      GeneratedKey{"CAMPOS_OBRIG", "CODIGO", "TABELA, CAMPO", "'FUNCIONARIOS', 'CPF'"},
                      GeneratedKey{"SEFIP_CADCEI", "CODIGO", "EMPRESA, NOME", "1, 'OBRA'"},
                      GeneratedKey{"CARIMBO", "CODIGO", "NOME", "'SECRETARIO'"}),
    [](const ::testing::TestParamInfo<GeneratedKey> &info) { return std::string(info.param.table); });

// ---------------------------------------------------------------------------
// Keys unique within a company

struct CompanyKey {
    // Used as the test's name suffix; the statement repeats the table name itself.
    const char *name;
    const char *insert;  // the one "?" is the company
};

// Like the fixture for generated keys it is empty, and the body opens a new database for each
// table.
class KeysUniquePerCompany : public ::testing::TestWithParam<CompanyKey> {};

// Runs one statement with company 1, again with 1, then with 2. Since nothing but the company
// changes, the outcome depends on whether EMPRESA is part of the key.
TEST_P(KeysUniquePerCompany, SameCodeRefusedInTheSameCompanyAcceptedInAnother)
{
    test::TestDatabase db;
    auto &c = db.connection();
    const QString sql = QString::fromLatin1(GetParam().insert);
    // Runs outside any expectation, so a misspelt column or missing required value raises here and
    // is not mistaken for the refusal expected next.
    c.execute(sql, {1});
    // Only the exception type is checked. The same text has just succeeded, so what is new is the
    // row it left behind.
    EXPECT_THROW(c.execute(sql, {1}), DbError);
    // Also shows that the connection goes on working after the refused insert.
    EXPECT_NO_THROW(c.execute(sql, {2}));
}

// CALENDARIO and EXTMES have no CODIGO; what repeats there is the month, in EXTMES together with
// MATFUN.
INSTANTIATE_TEST_SUITE_P(
    ShellTables, KeysUniquePerCompany,
    ::testing::Values(
        CompanyKey{"SECRETARIAS", "INSERT INTO SECRETARIAS (CODIGO, EMPRESA, NOMESEC) VALUES ('001', ?, 'ADM')"},
        CompanyKey{"DEPARTAMENTO", "INSERT INTO DEPARTAMENTO (CODIGO, CODSEC, EMPRESA) VALUES ('001001', '001', ?)"},
        CompanyKey{"SETORES", "INSERT INTO SETORES (CODIGO, EMPRESA, CODDEP) VALUES ('001001001', ?, '001001')"},
        CompanyKey{"SETUSU", "INSERT INTO SETUSU (CODIGO, EMPRESA, CODUSU) VALUES ('001001001', ?, 1)"},
        CompanyKey{"TABREMDESC", "INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('101', ?, 'SALARIO')"},
        CompanyKey{"TIPOCONTRATO", "INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, DESCRICAO) VALUES (1, ?, 'EFETIVO')"},
        CompanyKey{"CARGOSSALARIOS", "INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA) VALUES ('01001', ?, 1)"},
        CompanyKey{"GRUPOCARGOS", "INSERT INTO GRUPOCARGOS (CODIGO, EMPRESA, TABELA) VALUES ('01', ?, 1)"},
        CompanyKey{"CALENDARIO", "INSERT INTO CALENDARIO (MESANO, EMPRESA) VALUES ('122026', ?)"},
        CompanyKey{"EXTMES", "INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO) VALUES (7, ?, '122026')"}),
    [](const ::testing::TestParamInfo<CompanyKey> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// What the screens leave to the table: defaults, required columns, copies

class ShellTablesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each one has its own database and
    // the rows of one test are not seen by another.
    test::TestDatabase database;
    // The connection belongs to the database member and must not be kept beyond the test.
    db::Connection &conn() { return database.connection(); }
};

// Each block inserts a row naming few columns and reads back the ones left out. Most of the
// queries have no WHERE and look at row 0, so a second insert into the same table would make them
// ambiguous.
TEST_F(ShellTablesTest, NewRowsTakeTheDefaultsTheScreensRelyOn)
{
    // a calculation lock is held from the moment it is added
    conn().execute(QStringLiteral("INSERT INTO CALCULOS (CODUSU, IPACESSO) VALUES (3, '10.0.0.9')"));
    // The insert does not name STATUS, so the row can match 'A' only through the default.
    EXPECT_EQ(scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM CALCULOS WHERE STATUS = 'A'")).toInt(), 1);

    // a new processing month is open, current, changeable and zeroed
    conn().execute(QStringLiteral("INSERT INTO MES_PROC (MESANO, MESPROC) VALUES ('012027', 1)"));
    // The columns are read by position below; a change in the order of this list must be followed
    // in the indexes.
    auto mes = conn().execute(QStringLiteral("SELECT STATUS, ATUAL, ALTERA, NRFUNC, BRUTO FROM MES_PROC"));
    EXPECT_EQ(mes.rows[0][0].toString(), QStringLiteral("P"));
    EXPECT_EQ(mes.rows[0][1].toString(), QStringLiteral("S"));
    EXPECT_EQ(mes.rows[0][2].toString(), QStringLiteral("S"));
    EXPECT_EQ(mes.rows[0][3].toInt(), 0);
    EXPECT_EQ(moneyOf(mes.rows[0][4]), Currency());

    // a new union deducts under 512, pays no notice days, no 13th-instalment deduction
    conn().execute(QStringLiteral("INSERT INTO SINDICATOS (CNPJ, NOME) VALUES ('05714823000100', 'SIND')"));
    // CODRDE is compared as text because it is a code; the demo tests join it to the catalogue's
    // CODIGO.
    auto sind = conn().execute(QStringLiteral("SELECT CODRDE, DIASPGAVISO, CONT_DECIMO, AUX_CRECHE FROM SINDICATOS"));
    EXPECT_EQ(sind.rows[0][0].toString(), QStringLiteral("512"));
    EXPECT_EQ(sind.rows[0][1].toInt(), 0);
    EXPECT_EQ(sind.rows[0][2].toInt(), 1);
    EXPECT_EQ(moneyOf(sind.rows[0][3]), Currency());

    // month quantities typed on the screen are released for the calculation
    conn().execute(QStringLiteral("INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDEXT) VALUES (7, 1, '122026', 2.5)"));
    // A STATUS of 9 marks the row as released; the insert gives only the key columns and QTDEXT.
    EXPECT_EQ(scalar(conn(), QStringLiteral("SELECT STATUS FROM EXTMES")).toInt(), 9);

    // a new user has every authorisation flag "N" and is active
    conn().execute(QStringLiteral("INSERT INTO USUARIOS (NOME, NIVEL) VALUES ('ANA', 0)"));
    // ABA0 and ABA9 are taken as samples of the flag columns; STATUS 0 is the active user.
    auto usu = conn().execute(QStringLiteral("SELECT STATUS, ABA0, ABA9, MATFUN FROM USUARIOS"));
    EXPECT_EQ(usu.rows[0][0].toInt(), 0);
    EXPECT_EQ(usu.rows[0][1].toString(), QStringLiteral("N"));
    EXPECT_EQ(usu.rows[0][2].toString(), QStringLiteral("N"));

    // a new table right allows everything until it is changed
    conn().execute(QStringLiteral("INSERT INTO USUARIOS_ACESSO (CODUSU, TABELA) VALUES (1, 'EMPRESTIMOS_PULA')"));
    // In these four columns 0 means allowed, so the defaults give a new row full rights.
    auto acesso = conn().execute(QStringLiteral("SELECT INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR FROM USUARIOS_ACESSO"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(acesso.rows[0][i].toInt(), 0) << i;

    // a new sector is active and selected for printing
    conn().execute(QStringLiteral("INSERT INTO SETORES (CODIGO, CODDEP) VALUES ('001001001', '001001')"));
    // The insert leaves out EMPRESA, which falls back to company 1. For IMPRIM 0 means selected,
    // the opposite of a usual flag.
    auto setor = conn().execute(QStringLiteral("SELECT EMPRESA, IMPRIM, STATUS, LOTE, CONTA_DEB FROM SETORES"));
    EXPECT_EQ(setor.rows[0][0].toInt(), 1);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(setor.rows[0][i].toInt(), 0) << i;
}

// Refusals are checked by exception type alone, so the parameter table also gets a counterpart
// that passes.
TEST_F(ShellTablesTest, RequiredColumnsAreRefusedWhenMissing)
{
    // parameter table without the fourth IRRF band
    EXPECT_THROW(conn().execute(QStringLiteral(
                     "INSERT INTO TABPARAMETROS (NUMERO, FAIXA4IRRFF, DEDUC4IRRF, FAIXA5IRRF, DEDUC5IRRF, "
                     "AUX_CRECHE, VLALIMENT, PERCENALIMENT) VALUES (1, 1, 1, 1, 1, 0, 0, 0)")),
                 DbError);
    // Differs from the refused insert above only by FAIXA4IRRFI, which pins the refusal on that
    // column. It also leaves number 1 in the table, which the next insert needs in order to
    // collide.
    EXPECT_NO_THROW(conn().execute(QStringLiteral(
        "INSERT INTO TABPARAMETROS (NUMERO, FAIXA4IRRFI, FAIXA4IRRFF, DEDUC4IRRF, FAIXA5IRRF, DEDUC5IRRF, "
        "AUX_CRECHE, VLALIMENT, PERCENALIMENT) VALUES (1, 1, 1, 1, 1, 1, 0, 0, 0)")));
    // a second table with the same number
    EXPECT_THROW(conn().execute(QStringLiteral(
                     "INSERT INTO TABPARAMETROS (NUMERO, FAIXA4IRRFI, FAIXA4IRRFF, DEDUC4IRRF, FAIXA5IRRF, DEDUC5IRRF, "
                     "AUX_CRECHE, VLALIMENT, PERCENALIMENT) VALUES (1, 1, 1, 1, 1, 1, 0, 0, 0)")),
                 DbError);
    // a union without CNPJ, a user without level
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO SINDICATOS (NOME) VALUES ('SEM CNPJ')")), DbError);
    // The NULL is written out because a column left out could still be filled by a default; an
    // explicit NULL is not.
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO USUARIOS (NOME, NIVEL) VALUES ('X', NULL)")), DbError);
    // a minimum wage without value
    EXPECT_THROW(conn().execute(QStringLiteral(
                     "INSERT INTO SALARIOMINIMO (DATAINI, DATAFINAL) VALUES ('2026-01-01', '2026-12-31')")),
                 DbError);
}

// Fills one job in table 1, copies it to table 2 by INSERT ... SELECT, and tells copied columns
// from defaulted ones by their values.
TEST_F(ShellTablesTest, NewSalaryTableCopiesTheJobsWithTheColumnsTheCopyNames)
{
    // The copy of a salary table names levels 1 to 6 only; the other levels and the
    // required variation columns must come from their defaults.
    conn().execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, GRUPO, NOMECARGO, SALARIO01, "
                                  "SALARIO06, SALARIO07, VARIACAO_NIVEL) VALUES ('01001', 1, 1, '01', 'AUXILIAR', "
                                  "1518, 1900, 2000, 3)"));
    // The constants 2 and 0 in the select list replace TABELA and IMPRIM; the rest comes from the
    // source row. SALARIO07 = 2000 and VARIACAO_NIVEL = 3 are not in the list, and being non-zero
    // in the source they would show up if they were carried over.
    conn().execute(QStringLiteral(
        "INSERT INTO cargossalarios(codigo,empresa,tabela,grupo,nomecargo,salario01,salario02,salario03,salario04,"
        "salario05,salario06,codcbo,cbosefip,qtd_vagas,qtd_ocup,lei,data_lei,data_ini,tipo_siga,cod_siga,tipo_funcao,"
        "imprim) select cargossalarios.codigo,cargossalarios.empresa,2,cargossalarios.grupo,cargossalarios.nomecargo,"
        "cargossalarios.salario01,cargossalarios.salario02,cargossalarios.salario03,cargossalarios.salario04,"
        "cargossalarios.salario05,cargossalarios.salario06,cargossalarios.codcbo,cargossalarios.cbosefip,"
        "cargossalarios.qtd_vagas,cargossalarios.qtd_ocup,cargossalarios.lei,cargossalarios.data_lei,"
        "cargossalarios.data_ini,cargossalarios.tipo_siga,cargossalarios.cod_siga,cargossalarios.tipo_funcao,0 "
        "from cargossalarios where cargossalarios.tabela=1 and cargossalarios.empresa=1"));
    // The new table needs its group row too; an error here ends the test as failed.
    conn().execute(QStringLiteral("insert into grupocargos(codigo,empresa,tabela,descricao,reajus) values "
                                  "('01', 1, 2, 'ADM', 0)"));
    auto copia = conn().execute(QStringLiteral(
        "SELECT SALARIO01, SALARIO06, SALARIO07, SALARIO12, VARIACAO_CLASSE, VARIACAO_NIVEL "
        "FROM CARGOSSALARIOS WHERE TABELA = 2"));
    // Stops the test if the copy produced no row, since row 0 is read next.
    ASSERT_EQ(copia.rows.size(), 1u);
    // SALARIO01 and SALARIO06 are the first and last levels the copy names, so both must arrive
    // unchanged.
    EXPECT_EQ(moneyOf(copia.rows[0][0]), money("1518"));
    EXPECT_EQ(moneyOf(copia.rows[0][1]), money("1900"));
    // Zero here, although the source has 2000: the level was left to its default.
    EXPECT_EQ(moneyOf(copia.rows[0][2]), Currency());
    EXPECT_EQ(moneyOf(copia.rows[0][3]), Currency());
    EXPECT_EQ(moneyOf(copia.rows[0][4]), Currency());
    // Zero here, although the source has 3.
    EXPECT_EQ(moneyOf(copia.rows[0][5]), Currency());
}

// Firebird raises an error when a string does not fit its column instead of cutting it, so it is
// enough that the inserts do not throw.
TEST_F(ShellTablesTest, LongTableAndColumnNamesFitTheRightsAndAuditTables)
{
    // names the rights check and the audit configuration store as they are
    conn().execute(QStringLiteral("INSERT INTO TAB_SISTEMA (NOME, SISTEMA, NOMECOMPLETO) VALUES "
                                  "('EMPRESTIMOS_PULA', 0, 'Empréstimos - Meses Pulados')"));
    // Takes the names from the row just added, so both the 16-character table name and its
    // accented full name must fit the rights table.
    EXPECT_NO_THROW(conn().execute(QStringLiteral(
        "INSERT INTO USUARIOS_ACESSO (CODUSU, TABELA, NOMETABELA) SELECT 2, NOME, NOMECOMPLETO FROM TAB_SISTEMA")));
    // The column name has 20 characters; the next statement puts the same name into the
    // required-fields table.
    EXPECT_NO_THROW(conn().execute(QStringLiteral(
        "INSERT INTO LOG_CAMPOS (TABELA, CAMPO, NOME) VALUES ('EMPRESA', 'ENDERECO_RESPONSAVEL', 'Endereço')")));
    EXPECT_NO_THROW(conn().execute(QStringLiteral(
        "INSERT INTO CAMPOS_OBRIG (TABELA, CAMPO, DESCRICAO) VALUES ('FUNCIONARIOS', 'ENDERECO_RESPONSAVEL', 'x')")));
}

// ---------------------------------------------------------------------------
// Field-level audit written by the database

TEST_F(ShellTablesTest, FollowedColumnsAreRecordedWithTheSessionUser)
{
    auto &c = conn();
    // A USER_SESSION variable belongs to the connection, so it must be set on the one that makes
    // the changes. The audit rows below carry its value in USUARIO.
    c.execute(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'USULOGADO', 'MARIA') FROM RDB$DATABASE"));
    // The configuration has to exist before the changes, because the audit records a column only
    // once it is listed here.
    c.execute(QStringLiteral("INSERT INTO LOG_CAMPOS (TABELA, CAMPO, NOME) VALUES ('SETORES', 'NOMESETOR', 'Nome')"));
    // NA_ALT = 'N' turns off the recording of updates for LOTE; inserts and deletes of it are
    // still recorded.
    c.execute(QStringLiteral("INSERT INTO LOG_CAMPOS (TABELA, CAMPO, NOME, NA_ALT) VALUES ('SETORES', 'LOTE', 'Lote', 'N')"));

    // Company 2 is used so that the second part of the logged key, 001001001|2, cannot be confused
    // with the default company 1.
    c.execute(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, LOTE) VALUES ('001001001', 2, 'PESSOAL', 1)"));
    // Changes three columns at once, of which one should be logged. LOTE goes from 1 to 2 without
    // a trace, but the delete then shows 2 as its old value.
    c.execute(QStringLiteral("UPDATE SETORES SET NOMESETOR = 'RH', LOTE = 2, IMPRIM = 1 WHERE CODIGO = '001001001'"));
    c.execute(QStringLiteral("DELETE FROM SETORES"));

    // Sorted by the generated key to get the order of writing, which the comparison below depends
    // on.
    auto log = c.execute(QStringLiteral(
        "SELECT CAMPO, OPERACAO, CHAVE, VALOR_ANT, VALOR_NOVO, USUARIO, DATAMOV FROM LOG_TABELAS ORDER BY CODIGO"));
    // Turns each log row into one string of column, operation, key, old value, new value and user.
    // A NULL becomes an empty part, so an insert has nothing before its new value and a delete
    // nothing after its old one. The operations are I, A and E for insert, update and delete.
    QStringList linhas;
    for (const auto &r : log.rows)
        linhas << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                              r[5].toString()}
                      .join(QLatin1Char('/'));
    // the insert records both followed columns, the change only the name (LOTE has
    // changes switched off, IMPRIM is not followed), the delete both again
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("NOMESETOR/I/001001001|2//PESSOAL/MARIA"),
                                   QStringLiteral("LOTE/I/001001001|2//1/MARIA"),
                                   QStringLiteral("NOMESETOR/A/001001001|2/PESSOAL/RH/MARIA"),
                                   QStringLiteral("NOMESETOR/E/001001001|2/RH//MARIA"),
                                   QStringLiteral("LOTE/E/001001001|2/2//MARIA")}));
    // The list comparison above does not stop the test on failure, so row 0 needs this check.
    ASSERT_FALSE(log.rows.empty());
    EXPECT_EQ(log.rows[0][6].toDate(), QDate::currentDate());

    // a table nobody configured records nothing
    c.execute(QStringLiteral("INSERT INTO BANCOS (CODIGO, DESCRICAO) VALUES ('001', 'BANCO DO BRASIL')"));
    // Covers an update as well as the insert, as neither may be logged.
    c.execute(QStringLiteral("UPDATE BANCOS SET ARQUIVO = 5"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM LOG_TABELAS WHERE TABELA = 'BANCOS'")).toInt(), 0);
}

TEST_F(ShellTablesTest, AuditNeverStopsTheChangeItRecords)
{
    // long values, money, dates and an empty session user still let the change through
    auto &c = conn();
    // The three followed columns take a long text, an amount and a date, so the audit has to turn
    // each kind into text.
    c.execute(QStringLiteral("INSERT INTO LOG_CAMPOS (TABELA, CAMPO) VALUES ('EMPRESA', 'REGZ_CAGED')"));
    c.execute(QStringLiteral("INSERT INTO LOG_CAMPOS (TABELA, CAMPO) VALUES ('EMPRESA', 'EXTR110')"));
    c.execute(QStringLiteral("INSERT INTO LOG_CAMPOS (TABELA, CAMPO) VALUES ('EMPRESA', 'NASCTO_RESPONSAVEL')"));
    // 300 characters; the log must hold all of them, not a shortened copy.
    const QString longa(300, QLatin1Char('Z'));
    EXPECT_NO_THROW(c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, REGZ_CAGED, EXTR110, NASCTO_RESPONSAVEL) "
                                             "VALUES (1, ?, 50.5, '1980-02-29')"),
                              {longa}));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT VALOR_NOVO FROM LOG_TABELAS WHERE CAMPO = 'REGZ_CAGED'")).toString(), longa);
    // The amount is logged with four decimals, so 50.5 is written as 50.5000.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT VALOR_NOVO FROM LOG_TABELAS WHERE CAMPO = 'EXTR110'")).toString(),
              QStringLiteral("50.5000"));
    // This test sets no USULOGADO, so the user is NULL. scalar() also gives null when there is no
    // row, but the check before it has already found the EXTR110 row.
    EXPECT_TRUE(scalar(c, QStringLiteral("SELECT USUARIO FROM LOG_TABELAS WHERE CAMPO = 'EXTR110'")).isNull());
}

// ---------------------------------------------------------------------------
// The demo client

class DemoClient : public ::testing::Test {
protected:
    // Loads the demo rows once for the whole suite. The tests share them, so a test that writes
    // must undo its changes.
    static void SetUpTestSuite()
    {
        s_db = new test::TestDatabase;
        try {
            db::schema::apply(s_db->connection(), QStringLiteral("demo"));
        } catch (const DbError &e) {
            // Kept instead of failing on the spot, so that SetUp can report the message in each
            // test.
            s_error = e.message();
        }
    }
    static void TearDownTestSuite()
    {
        // Cleared after deletion so that no dangling pointer remains.
        delete s_db;
        s_db = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so no test reads a half-loaded
    // database.
    void SetUp() override { ASSERT_TRUE(s_error.isEmpty()) << s_error.toStdString(); }
    db::Connection &conn() { return s_db->connection(); }

    // Static because the suite-level functions have no fixture object and GoogleTest creates a new
    // one per test.
    static test::TestDatabase *s_db;
    // Empty as long as the demo load has raised no DbError.
    static QString s_error;
};

test::TestDatabase *DemoClient::s_db = nullptr;
QString DemoClient::s_error;

TEST_F(DemoClient, CompanyIsReadyForDecember2026)
{
    auto emp = conn().execute(QStringLiteral(
        "SELECT CODIGO, MESPROC, TABSALARIOS, TABPARAMETROS, CNPJ, CPFRES, ES_CPF, ORGAO_PUB FROM EMPRESA"));
    // The demo has a single company, which lets the queries below leave out a company filter.
    ASSERT_EQ(emp.rows.size(), 1u);
    EXPECT_EQ(emp.rows[0][0].toInt(), 1);
    EXPECT_EQ(emp.rows[0][1].toString(), QStringLiteral("122026"));
    // The value is printed on failure, since a wrong check digit cannot be seen from true or
    // false.
    EXPECT_TRUE(cnpjValido(emp.rows[0][4].toString())) << emp.rows[0][4].toString().toStdString();
    EXPECT_TRUE(cpfValido(emp.rows[0][5].toString()));
    EXPECT_TRUE(cpfValido(emp.rows[0][6].toString()));
    EXPECT_EQ(emp.rows[0][7].toInt(), 0);

    // exactly one open processing month, the company's
    auto meses = conn().execute(QStringLiteral("SELECT MESANO FROM MES_PROC WHERE STATUS <> 'F'"));
    // Exactly one month may have a status other than 'F', and it must equal the company's MESPROC
    // checked above.
    ASSERT_EQ(meses.rows.size(), 1u);
    EXPECT_EQ(meses.rows[0][0].toString(), QStringLiteral("122026"));

    // the month has its calendar row: 31 days, 4 Sundays, Christmas
    auto cal = conn().execute(QStringLiteral(
        "SELECT DOMINGOS, FERIASDOS, UTIL FROM CALENDARIO WHERE MESANO = '122026' AND EMPRESA = 1"));
    ASSERT_EQ(cal.rows.size(), 1u);
    EXPECT_EQ(cal.rows[0][0].toInt(), 4);
    EXPECT_EQ(cal.rows[0][1].toInt(), 1);
    // 31 days - 4 Sundays - 1 holiday = 26, so Saturdays count as working days here.
    EXPECT_EQ(cal.rows[0][2].toInt(), 26);

    // the company's salary table has jobs with salaries
    EXPECT_GE(scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM CARGOSSALARIOS C JOIN EMPRESA E ON "
                                            "C.EMPRESA = E.CODIGO AND C.TABELA = E.TABSALARIOS WHERE C.SALARIO01 > 0"))
                  .toInt(),
              5);
    // every sector and contract type is selected, and user 1 has the sectors
    EXPECT_EQ(scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM SETORES WHERE IMPRIM <> 0")).toInt(), 0);
    EXPECT_EQ(scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM TIPOCONTRATO WHERE IMPRIM <> 0")).toInt(), 0);
    // Counts sectors that have no SETUSU row for user 1; zero means that none is hidden from that
    // user.
    EXPECT_EQ(scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM SETORES S WHERE NOT EXISTS (SELECT 1 FROM SETUSU U "
                                            "WHERE U.CODIGO = S.CODIGO AND U.CODUSU = 1)"))
                  .toInt(),
              0);
    // the union employees refer to by CNPJ
    EXPECT_TRUE(cnpjValido(scalar(conn(), QStringLiteral("SELECT CNPJ FROM SINDICATOS")).toString()));
}

TEST_F(DemoClient, ParameterTableHoldsTheCurrentBandsInOneChain)
{
    // Joined through the company's TABPARAMETROS, so the row checked is the one the company points
    // to. The checks below use positions in this list, from 0 for SALMIN to 25 for DATAINI; a new
    // column belongs at the end.
    auto p = conn().execute(QStringLiteral(
        "SELECT P.SALMIN, P.FAIXA1INSS, P.FAIXA2INSSI, P.FAIXA2INSSF, P.FAIXA3INSSI, P.FAIXA3INSSF, P.FAIXA4INSSI, "
        "P.FAIXA4INSSF, P.ALQINSS1, P.ALQINSS2, P.ALQINSS3, P.ALQINSS4, P.MAXINSS, "
        "P.FAIXA1IRRF, P.FAIXA2IRRFI, P.FAIXA2IRRFF, P.FAIXA3IRRFI, P.FAIXA3IRRFF, P.FAIXA4IRRFI, P.FAIXA4IRRFF, "
        "P.FAIXA5IRRF, P.ALQ5IRRF, P.DEDUC2IRRF, P.DEDUC5IRRF, P.DEDDEP, P.DATAINI "
        "FROM TABPARAMETROS P JOIN EMPRESA E ON E.TABPARAMETROS = P.NUMERO"));
    ASSERT_EQ(p.rows.size(), 1u);
    const auto &r = p.rows[0];
    // Reads an amount by its position in the select list.
    auto m = [&](int i) { return moneyOf(r[i]); };
    EXPECT_EQ(m(0), money("1621"));
    // each band starts one cent above the previous one's end
    const Currency cent = money("0.01");
    // Position 2 is the start of the second INSS band and 1 the end of the first; the INSS pairs
    // run on to 6 and 5, the IRRF pairs from 14 and 13. A gap or overlap of a single cent fails.
    EXPECT_EQ(m(2), m(1) + cent);
    EXPECT_EQ(m(4), m(3) + cent);
    EXPECT_EQ(m(6), m(5) + cent);
    EXPECT_EQ(m(14), m(13) + cent);
    EXPECT_EQ(m(16), m(15) + cent);
    EXPECT_EQ(m(18), m(17) + cent);
    // The fifth IRRF band has a start but no end: 4664.68 + 0.01 = 4664.69.
    EXPECT_EQ(m(20), m(19) + cent);
    EXPECT_EQ(m(7), money("8475.55"));
    EXPECT_EQ(m(19), money("4664.68"));
    EXPECT_EQ(m(21), money("27.5"));
    EXPECT_EQ(m(22), money("182.16"));
    EXPECT_EQ(m(23), money("908.73"));
    EXPECT_EQ(m(24), money("189.59"));
    // the ceiling is the progressive contribution at the top of the fourth tier
    const Currency full = m(1) * m(8) / 100 + (m(3) - m(1)) * m(9) / 100 + (m(5) - m(3)) * m(10) / 100 +
                          (m(7) - m(5)) * m(11) / 100;
    // Each rate applies only to the slice between the previous tier's end and its own. The
    // unrounded sum is checked first, so a wrong band or rate shows up apart from the rounding to
    // cents in MAXINSS.
    EXPECT_EQ(full, money("988.0914"));
    EXPECT_EQ(m(12), money("988.09"));
    // a parameter row from March 2020 on selects the progressive INSS method; the row is
    // the one in force in the demo month (12/2026)
    EXPECT_GT(r[25].toDate(), QDate(2020, 2, 29));
    // Inclusive, because a row that starts on the first day of the demo month is already in force.
    EXPECT_LE(r[25].toDate(), QDate(2026, 12, 1));
}

TEST_F(DemoClient, CatalogueHoldsTheCodesTheCalculationPosts)
{
    const QStringList sistema = {QStringLiteral("101"), QStringLiteral("105"), QStringLiteral("109"),
                                 QStringLiteral("110"), QStringLiteral("111"), QStringLiteral("112"),
                                 QStringLiteral("117"), QStringLiteral("118"), QStringLiteral("119"),
                                 QStringLiteral("120"), QStringLiteral("121"), QStringLiteral("125"),
                                 QStringLiteral("133"), QStringLiteral("501"), QStringLiteral("502"),
                                 QStringLiteral("503"), QStringLiteral("504"), QStringLiteral("505"),
                                 QStringLiteral("507"), QStringLiteral("508"), QStringLiteral("512"),
                                 QStringLiteral("521")};
    // Exactly one row per code in company 1: 0 means the code is missing, 2 that it is doubled.
    // The code is printed on failure.
    for (const QString &codigo : sistema)
        EXPECT_EQ(scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = 1"),
                         {codigo})
                      .toInt(),
                  1)
            << codigo.toStdString();
    // salary enters every base; INSS and IRRF enter none; overtime pays 13th and vacation
    auto sal = conn().execute(QStringLiteral("SELECT INSS, IR, FGTS, DESCRICAO FROM TABREMDESC WHERE CODIGO = '101'"));
    // The three flags are joined in the order INSS, IR, FGTS, so "SSS" means the code enters all
    // three bases and "NNN" below that it enters none.
    EXPECT_EQ(sal.rows[0][0].toString() + sal.rows[0][1].toString() + sal.rows[0][2].toString(), QStringLiteral("SSS"));
    EXPECT_EQ(sal.rows[0][3].toString(), QStringLiteral("SALÁRIO BASE"));
    auto inss = conn().execute(QStringLiteral("SELECT INSS, IR, FGTS FROM TABREMDESC WHERE CODIGO IN ('501', '502')"));
    for (const auto &row : inss.rows)
        EXPECT_EQ(row[0].toString() + row[1].toString() + row[2].toString(), QStringLiteral("NNN"));
    // Counts the overtime codes that lack one of the two flags. Zero would also result if the
    // codes were absent, which the loop above rules out.
    EXPECT_EQ(scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM TABREMDESC WHERE CODIGO IN ('110', '125') "
                                            "AND (DECIMO <> 'S' OR FERIAS <> 'S')"))
                  .toInt(),
              0);
    // the union's deduction code is in the catalogue
    EXPECT_EQ(scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM SINDICATOS S JOIN TABREMDESC T ON T.CODIGO = S.CODRDE")).toInt(),
              1);
}

TEST_F(DemoClient, MonthNamesBeginWithTheAnnualColumnSuffixes)
{
    auto r = conn().execute(QStringLiteral("SELECT MES, NOME FROM MESES ORDER BY MES"));
    // The thirteenth entry starts with DEC, not DEZ, which keeps it apart from December.
    const QStringList esperado = {QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"),
                                  QStringLiteral("ABR"), QStringLiteral("MAI"), QStringLiteral("JUN"),
                                  QStringLiteral("JUL"), QStringLiteral("AGO"), QStringLiteral("SET"),
                                  QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ"),
                                  QStringLiteral("DEC")};
    // Guards the row index and the index into esperado, both of which run to 12.
    ASSERT_EQ(r.rows.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        // MES counts from 1, the loop from 0.
        EXPECT_EQ(r.rows[i][0].toInt(), i + 1);
        EXPECT_EQ(r.rows[i][1].toString().left(3), esperado[i]);
    }
    // The loop compares three letters, so the Ç is checked here; it shows that the accented text
    // of the demo rows was stored and read back intact.
    EXPECT_EQ(r.rows[2][1].toString(), QStringLiteral("MARÇO"));
}

TEST_F(DemoClient, OccurrenceCodesCoverTheFixedMeanings)
{
    // 113 accident, 115 maternity, 116 illness; terminations below 100, leaves above
    for (int codigo : {113, 115, 116})
        EXPECT_EQ(scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM TABOCO WHERE CODIGO = ?"), {codigo}).toInt(), 1)
            << codigo;
    // Asks for at least one termination, without fixing how many there are.
    EXPECT_GT(scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM TABOCO WHERE CODIGO < 100")).toInt(), 0);
    // every SEFIP movement code of an occurrence is one of the movement table's
    EXPECT_EQ(scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM TABOCO T WHERE T.CODSEFIP <> 'NN' AND NOT EXISTS "
                                            "(SELECT 1 FROM SEFIPTABMOV M WHERE M.CODIGO = T.CODSEFIP)"))
                  .toInt(),
              0);
}

TEST_F(DemoClient, KeysGivenByTheDatabaseContinueAfterTheDemoRows)
{
    // rows inserted with explicit codes must not make the next insert collide
    db::TransactionScope scope(conn());  // rolled back: the other demo tests share the rows
    // No statement names its key column, so a key counter that lagged behind the explicit codes
    // would hand out one already taken and the insert would throw. The new month has STATUS 'F' so
    // that it does not count as a second open one.
    for (const char *sql : {"INSERT INTO HORARIO (DESCRICAO) VALUES ('NOVO') RETURNING CODIGO",
                            "INSERT INTO SINDICATOS (CNPJ) VALUES ('1') RETURNING CODIGO",
                            "INSERT INTO TABCARGOS (EMPRESA) VALUES (1) RETURNING TABELA",
                            "INSERT INTO MES_PROC (MESANO, STATUS) VALUES ('012027', 'F') RETURNING CODIGO",
                            "INSERT INTO PAR_SISTEMA (PAR_ID) VALUES ('NOVO') RETURNING CODIGO",
                            "INSERT INTO TAB_SISTEMA (NOME) VALUES ('NOVA') RETURNING CODIGO",
                            "INSERT INTO ITEM_MENU (DESCRICAO) VALUES ('NOVO') RETURNING CODIGO",
                            "INSERT INTO SISTEMA_MODULOS (CODUSU) VALUES (2) RETURNING CODIGO"})
        EXPECT_NO_THROW(conn().execute(QString::fromLatin1(sql))) << sql;
}

} // namespace
