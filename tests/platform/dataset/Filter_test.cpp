/*
 * Loads two small in-memory row sets into ClientDataSet objects, puts filter texts in force on
 * them and compares the IDs of the rows that remain visible with expected lists. The helpers build
 * a dataset from a table of field definitions plus rows, and run one filter to collect its IDs;
 * the fixture gives each of its tests freshly loaded datasets. Two large tables of filter texts
 * cover ordinary use, and further tests cover options, rejected texts and edits made under an
 * active filter. The last test checks the parsed expression tree through its text dump, without
 * any rows.
 */
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FilterExpression.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace zuzaz;

// Every filter text the screens and routines of the system set on a dataset, with the
// values they splice in, over two small row sets shaped like the tables they filter:
// pay items and payroll rows (status codes as integers) and registers (codes as CHAR).

namespace {

// One column definition, handed unchanged to addFieldDef. Integer and date columns carry size 0.
struct FieldDefRow {
    const char *name;
    FieldType type;
    int size;
};

// Position matters here: value i of a row goes into field i. A column added, removed or moved here
// needs the same change in all the item rows, or the values after it land in the wrong fields.
// CODIGO and CODRDE differ in row 3 alone (501 and 521), so a filter that mixes up the two columns
// gives a different result.
const FieldDefRow itemFields[] = {
    {"ID", FieldType::Integer, 0},       {"CODIGO", FieldType::FixedChar, 3},  {"CODRDE", FieldType::FixedChar, 3},
    {"TIPORDE", FieldType::Integer, 0},  {"STATUS", FieldType::Integer, 0},    {"MATFUN", FieldType::Integer, 0},
    {"IMPRIM", FieldType::Integer, 0},   {"LIQUIDO", FieldType::Currency, 4},  {"LIQUIDOCOMP", FieldType::Currency, 4},
    {"LOTE", FieldType::Integer, 0},     {"REMERSSA", FieldType::FixedChar, 2}, {"VALOR", FieldType::Currency, 4},
    {"VALORPG", FieldType::Currency, 4}, {"MESANO", FieldType::FixedChar, 6},  {"DIFERENCA", FieldType::Currency, 4},
    {"VLATUAL", FieldType::Currency, 4}, {"VLANT", FieldType::Currency, 4},    {"SIT_ES", FieldType::Integer, 0},
    {"SEQCPF", FieldType::Integer, 0},   {"PAGAR", FieldType::Integer, 0},     {"BANCO", FieldType::FixedChar, 3},
    {"BCOSAL", FieldType::FixedChar, 3}, {"DEV_REC", FieldType::Currency, 4},  {"QTD", FieldType::Integer, 0},
    {"QTD_OCUP", FieldType::Integer, 0}, {"MES", FieldType::Integer, 0},       {"SISTEMA", FieldType::Integer, 0},
    {"TABELA", FieldType::Integer, 0},   {"ITEM", FieldType::Integer, 0},      {"TB23_IDGR", FieldType::Integer, 0},
    {"ID_CHAMADO", FieldType::Integer, 0}, {"CODAFT", FieldType::Integer, 0},  {"CODSET", FieldType::FixedChar, 6},
    {"SIOPE_LOC", FieldType::Integer, 0}, {"C09", FieldType::Integer, 0},
};

const QVariant N;  // null

// One line per row, in the order of itemFields.
const std::vector<QVariantList> itemRows = {
    {1, "001", "001", 0, 0, 10, 0, "100", "0", 1, "01", "100", "0", "012026", "0", "100", "90", 0, 1, 0, "001", "001", "0", 1, 0, 1, 0, 1, 1, 1, 7, 0, "001001", 1, 1},
    {2, "150", "150", 1, 1, 10, 1, "0", "50", 1, "02", "0", "10", "022026", "5", "80", "90", 1, 2, 1, "104", "104", "-5", 2, 3, 13, 1, 2, 2, 2, 7, 5, "001002", 0, 1},
    {3, "501", "521", 1, 2, 11, 0, "250,50", "10", 2, "01", "30", "0", "122025", "-3", "90", "90", 0, 1, 0, "104", "237", "5", 1, 1, 14, 0, 1, 1, 1, 8, 101, "002001", 1, 0},
    {4, "551", "551", 9, 8, 12, N, "10", N, 2, "02", "5", "0", "032026", N, N, "90", N, 1, 0, "001", "001", N, 3, N, 12, 0, 1, 2, 1, 8, 112, "001001", 1, 1},
    {5, "600", "600", 2, 9, 10, 0, "0", "0", 1, "01", "0", "0", "112026", "0", "50", "40", 1, 1, 1, "001", "001", "0", 1, 0, 1, 1, 3, 1, 2, 9, 200, "001002", 1, 1},
    {6, "200", "200", 0, 0, 13, 1, "20", "5", 1, "02", "7", "2", "042026", "1", "60", "60", 0, 1, 0, "104", "104", "0", 1, 2, 2, 0, 1, 2, 2, 7, 0, "002001", 1, 1},
};

// STATUS, IMPRIM and SIT_ES are CHAR here but integers in the item fields, so similar texts such
// as SIT_ES = 0 and SIT_ES = 1 are tried against both storage types.
const FieldDefRow registerFields[] = {
    {"ID", FieldType::Integer, 0},        {"CODIGO", FieldType::Integer, 0},     {"MATFUN", FieldType::Integer, 0},
    {"NOME", FieldType::String, 40},      {"FU_NOME", FieldType::String, 40},    {"ADMISSAO", FieldType::Date, 0},
    {"IMPRIM", FieldType::FixedChar, 1},  {"STATUS", FieldType::FixedChar, 1},   {"SIT_ES", FieldType::FixedChar, 1},
    {"CODAFT", FieldType::Integer, 0},    {"DATAIMP", FieldType::Date, 0},       {"CPF", FieldType::FixedChar, 11},
    {"NOSSOCOD", FieldType::FixedChar, 3}, {"DESCRICAO", FieldType::String, 60}, {"OK", FieldType::String, 3},
    {"RECURSO", FieldType::FixedChar, 3}, {"INIG01", FieldType::Date, 0},        {"DATA", FieldType::Date, 0},
    {"SAIDA", FieldType::Date, 0},        {"NOMETABELA", FieldType::String, 30}, {"NOMECARGO", FieldType::String, 40},
    {"NOMESETOR", FieldType::String, 40}, {"SIGADESC", FieldType::String, 40},   {"CODRET", FieldType::FixedChar, 4},
    {"CREDOR", FieldType::FixedChar, 3},  {"ID_USUARIO", FieldType::Integer, 0},
};

// Dates are written as day/month/year text. NOSSOCOD covers three states: a code in rows 1 and 4,
// null in rows 2 and 5, and three blanks in row 3. Row 5 is mostly null, to show which conditions
// let a null through. Row 2 has its ADMISSAO on 31/01/2026, exactly the limit used by the date
// filters.
const std::vector<QVariantList> registerRows = {
    {1, 2, 10, "ANA", "JOANA", "15/01/2026", "S", "A", "0", 0, N, "10000000000", "001", "CONTA CORRENTE", "Sim", "001",
     "05/01/2026", "10/02/2026", "10/01/2026", "FUNCIONARIOS", "AUXILIAR ADM", "SAÚDE", "PROFESSOR", "0561", "001", 1},
    {2, 50, 10, "BRUNO", "JOSE", "31/01/2026", "N", "C", "1", 5, "01/03/2026", "20000000000", N, "CAIXA D'ÁGUA", "Não", "002",
     "05/02/2026", "11/02/2026", "31/01/2026", "SETORES", "ANALISTA", "SALA", "professor", "0588", "104", 2},
    {3, 100, 11, "CARLA", "MARIA", "01/12/2025", "S", "C", N, 112, N, "30000000000", "   ", "conta poupança", "Loc", "001",
     "05/01/2026", "10/02/2026", "01/02/2026", "FUNCIONARIOS", "Auxiliar", "SAUDE", "PROF. ADJ", "0561", "001", 1},
    {4, 150, 12, "DIEGO", "JOAO", "15/02/2026", "S", "1", "1", 0, N, "40000000000", "002", "SALÁRIO CONTA", "Não", "003",
     "06/01/2026", "12/02/2026", "15/12/2025", "RDEMES", "AUX SERVICOS", "ADMINISTRAÇÃO", "DIRETOR", "1708", "237", 1},
    {5, 0, 13, "EVA", N, N, N, "0", "0", 200, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, 3},
};

// K is deduced from the field array, so the row length check below follows the table without a
// count kept by hand.
template <size_t K>
void fill(ClientDataSet &ds, const FieldDefRow (&fields)[K], const std::vector<QVariantList> &rows)
{
    // The definitions have to be in place before createDataSet, which opens the dataset with them;
    // rows can be appended only after that.
    for (const FieldDefRow &f : fields)
        ds.addFieldDef(QString::fromLatin1(f.name), f.type, f.size);
    ds.createDataSet();
    for (const QVariantList &row : rows) {
        // A wrong length is reported but does not stop the load. A row that is too short leaves
        // its last fields unassigned, and later tests may then fail as well, so look at this
        // message first.
        EXPECT_EQ(row.size(), int(K));
        ds.append();
        for (int i = 0; i < row.size(); ++i)
            ds.field(i).setValue(row[i]);
        ds.post();
    }
}

// The IDs must be listed in ascending order, because selected() returns them sorted and the
// vectors are compared element by element. An empty list means that no row passes.
struct FilterCase {
    const char *expression;
    std::vector<int> ids;  // rows selected, by ID
};

// Returns the sorted IDs of the rows that pass the expression. The options default to a plain set
// and are written on each call, so a case never inherits those of the call before it. The dataset
// is left with the filter on, and it needs an ID field.
std::vector<int> selected(ClientDataSet &ds, const QString &expression, FilterOptions options = {})
{
    // The old filter is switched off first, so that options and text change while nothing is in
    // force. With a filter active, setFilter would check the new text at once, still under a
    // half-changed state. Here a bad text throws from setFiltered(true) instead.
    ds.setFiltered(false);
    ds.setFilterOptions(options);
    ds.setFilter(expression);
    ds.setFiltered(true);
    std::vector<int> ids;
    for (ds.first(); !ds.eof(); ds.next())
        ids.push_back(int(ds.fieldByName(QStringLiteral("ID")).asInteger()));
    // Sorting keeps the expected lists independent of the order in which the dataset presents its
    // rows.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// GoogleTest builds a new fixture object for each test, so rows edited or appended in one test are
// not seen by the next.
class FilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fill(items, itemFields, itemRows);
        fill(registers, registerFields, registerRows);
    }
    ClientDataSet items{QStringLiteral("CDS_Itens")};
    ClientDataSet registers{QStringLiteral("CDS_Cadastro")};
};

// Checks the data before the filters rely on it. CODSET is the 33rd of 35 columns, so a value
// missing earlier in the last row would show up here, and its leading zeros prove it stayed text.
// The date check proves that 15/01/2026 is read day first.
TEST_F(FilterTest, RowSetsLoadAsWritten)
{
    EXPECT_EQ(items.recordCount(), 6);
    EXPECT_EQ(registers.recordCount(), 5);
    items.last();
    EXPECT_EQ(items.fieldByName(QStringLiteral("CODSET")).asString(), QStringLiteral("002001"));
    registers.first();
    EXPECT_EQ(registers.fieldByName(QStringLiteral("ADMISSAO")).asDate(), QDate(2026, 1, 15));
}

// Field names and keywords match in either case, and a number may be quoted, as in MATFUN = '10'.
// A comparison with null selects nothing, whether the operator is = or <>: row 4 has a null
// IMPRIM, so it is absent from both IMPRIM=0 and IMPRIM<>1 and appears only when IS NULL is asked
// for.
TEST_F(FilterTest, PayItemAndPayrollFilters)
{
    // CHAR codes compare as text, which agrees with numeric order because they are zero-padded to
    // three characters. For CODIGO>'150' AND CODIGO<'501' OR CODIGO>'550', the AND part takes 200
    // (row 6) and leaves out 150 and 501 themselves, while the OR part adds 551 and 600 (rows 4
    // and 5).
    const FilterCase cases[] = {
        {"CODIGO<'501'", {1, 2, 6}},
        {"CODIGO>'500'", {3, 4, 5}},
        {"CODIGO>'150' AND CODIGO<'501' OR CODIGO>'550'", {4, 5, 6}},
        {"VALOR>0 and IMPRIM=0", {1, 3}},
        {"LOTE=1 and status = 0 and remerssa='01'", {1}},
        {"LIQUIDO>0 AND IMPRIM=0 AND LOTE=2", {3}},
        {"DIFERENCA <> 0", {2, 3, 6}},
        {"STATUS=0 or STATUS=1", {1, 2, 6}},
        {"STATUS=0 or (STATUS=1)", {1, 2, 6}},
        {"status < 9", {1, 2, 3, 4, 6}},
        {"status <> 9", {1, 2, 3, 4, 6}},
        {"STATUS<>2", {1, 2, 4, 5, 6}},
        {"status = '0'", {1, 6}},
        // AND binds tighter than OR: the employee's summary line or any deduction.
        {"tiporde <> 9 and STATUS=2 AND MATFUN=11 OR CODRDE>'500'", {3, 4, 5}},
        {"TIPORDE <> 9 AND STATUS=2 AND MATFUN=10 OR CODRDE>'500'", {3, 4, 5}},
        {"BCOSAL ='104'", {2, 6}},
        {"PAGAR=0 AND BANCO='001'", {1, 4}},
        {"BANCO = '104'", {2, 3, 6}},
        {"banco = '104'", {2, 3, 6}},
        {"(SIOPE_LOC = 0) OR (C09 = 0)", {2, 3}},
        {"CODSET='001001'", {1, 4}},
        {"LOTE=2 and status = 8", {4}},
        {"TIPORDE <> 9", {1, 2, 3, 5, 6}},
        {"TIPORDE = 9", {4}},
        {"TIPORDE=1 AND CODRDE<>'521'", {2}},
        {"MATFUN=10", {1, 2, 5}},
        {"MATFUN = 10", {1, 2, 5}},
        {"MATFUN = '10'", {1, 2, 5}},
        {"MATFUN >= 10 AND MATFUN <=11", {1, 2, 3, 5}},
        {"MESANO = '012026' AND MATFUN=10", {1}},
        {"MESANO LIKE '%2026%'", {1, 2, 4, 5, 6}},
        {"MESANO LIKE '%2025'", {3}},
        {"mesano = '022026'", {2}},
        {"SEQCPF= 1", {1, 3, 4, 5, 6}},
        {"SIT_ES = 0", {1, 3, 6}},
        {"SIT_ES = 1", {2, 5}},
        {"VALORPG > 0", {2, 6}},
        {"VLATUAL < VLANT", {2}},
        {"VLATUAL > VLANT", {1, 5}},
        {"DIFERENCA <> 0", {2, 3, 6}},
        {"DEV_REC<>0", {2, 3}},
        {"qtd > 1", {2, 4}},
        {"qtd_ocup > 0 ", {2, 3, 6}},
        {"MES<13", {1, 4, 5, 6}},
        {"MES<14", {1, 2, 4, 5, 6}},
        {"SISTEMA = 0", {1, 3, 4, 6}},
        {"TABELA=1", {1, 3, 4, 6}},
        {"ITEM = 2", {2, 4, 6}},
        {"TB23_IDGR=2", {2, 5, 6}},
        {"ID_CHAMADO = 7", {1, 2, 6}},
        {"liquidocomp > 0 and LOTE=1 and status = 1 and remerssa='02'", {2}},
        {"LIQUIDO>0 AND IMPRIM=0 AND LOTE=1", {1}},
        {"codaft = 0 or (codaft > 111)", {1, 4, 5, 6}},
        {"codaft > 111", {4, 5}},
        {"CODAFT=0", {1, 6}},
        {"LOTE = 1", {1, 2, 5, 6}},
        {"lote =2 and REMERSSA ='02'", {4}},
        {"IMPRIM=0 OR IMPRIM IS NULL", {1, 3, 4, 5}},
        {"IMPRIM<>1", {1, 3, 5}},
        {"IMPRIM=0", {1, 3, 5}},
        {"CODRDE = '521'", {3}},
        {"CODRDE='150'", {2}},
        {"NOT (STATUS = 0)", {2, 3, 4, 5}},
        {"STATUS IN (0, 8)", {1, 4, 6}},
    };
    for (const FilterCase &c : cases) {
        // Adds the filter text to a failure message. Without it, a mismatch in the loop would show
        // two ID lists and not say which case produced them.
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(selected(items, QString::fromUtf8(c.expression)), c.ids);
    }
}

// Covers what the item rows cannot: dates, free text, LIKE with accents and doubled quotes,
// bracketed names, and bare numbers against CHAR codes. LIKE also works on an integer column
// through its text, so CODIGO like '1%' finds 100 and 150.
TEST_F(FilterTest, RegisterFilters)
{
    // A date without a time counts as midnight. Row 2, dated 31/01/2026, is therefore not below
    // '31/01/2026' but is below '31/01/2026 23:59:59'. Trailing blanks do not count in CHAR
    // comparisons, so the three blanks in row 3 equal ' '. In an = comparison a final asterisk
    // matches any ending: 'AN*' finds ANA.
    const FilterCase cases[] = {
        {"CODIGO = 2", {1}},
        {"codigo = 50", {2}},
        {"CODIGO=150", {4}},
        {"CODIGO > 0 AND CODIGO<100", {1, 2}},
        {"MATFUN = 10 AND NOMETABELA = 'FUNCIONARIOS'", {1}},
        {"MATFUN = 10 AND NOMETABELA = 'SETORES'", {2}},
        {"NOMETABELA = 'FUNCIONARIOS'", {1, 3}},
        {"MATFUN = 10", {1, 2}},
        {"MATFUN = '10'", {1, 2}},
        {"ADMISSAO < '31/01/2026'", {1, 3}},
        {"ADMISSAO < '31/01/2026 00:00:00'", {1, 3}},
        {"ADMISSAO < '31/01/2026 23:59:59'", {1, 2, 3}},
        {"INIG01='05/01/2026'", {1, 3}},
        {"DATA = '10/02/2026'", {1, 3}},
        {"SAIDA>='01/01/2026' AND SAIDA<='31/01/2026'", {1, 2}},
        {"IMPRIM = 'S' AND STATUS <> 'C'", {1, 4}},
        {"imprim = 'S'", {1, 3, 4}},
        {"STATUS = 'S'", {}},
        {"STATUS <> 'S'", {1, 2, 3, 4, 5}},
        {"STATUS <> '1'", {1, 2, 3, 5}},
        {"status = '0'", {5}},
        {"SIT_ES = 0", {1, 5}},
        {"SIT_ES = 1", {2, 4}},
        {"SIT_ES='1'", {2, 4}},
        {"SIT_ES = '0'", {1, 5}},
        {"DATAIMP IS NULL", {1, 3, 4, 5}},
        {"CPF >= '15000000000' AND CPF <='35000000000'", {2, 3}},
        // Blank CHAR codes count as "no code" in the second filter, but the first
        // (an OR, as the screen writes it) keeps them as well.
        {"NOSSOCOD IS NOT NULL OR (NOSSOCOD <> ' ')", {1, 3, 4}},
        {"NOSSOCOD IS NULL OR (NOSSOCOD = ' ')", {2, 3, 5}},
        {"(DESCRICAO LIKE '%CONTA%')", {1, 4}},
        {"(DESCRICAO LIKE '%D''ÁGUA%')", {2}},
        {"FU_NOME LIKE 'JO%'", {1, 2, 4}},
        {"NOMECARGO like 'AUX%'", {1, 4}},
        {"sigadesc like 'PROF%'", {1, 3}},
        {"CODIGO like '1%'", {3, 4}},
        {"NOMESETOR like 'SA%'", {1, 2, 3}},
        {"OK = 'Não'", {2, 4}},
        {"OK = 'Sim'", {1}},
        {"RECURSO = '001'", {1, 3}},
        {"RECURSO = '002'", {2}},
        {"STATUS <> '1'", {1, 2, 3, 5}},
        {"CODRET = '0561'", {1, 3}},
        {"CREDOR = '001'", {1, 3}},
        {"codaft = 0 or (codaft > 111)", {1, 3, 4, 5}},
        {"codaft > 111", {3, 5}},
        {"ID_USUARIO = 3 and status = '0'", {5}},
        {"codigo = 100", {3}},
        {"NOME = 'AN*'", {1}},
        {"[NOME] = 'EVA'", {5}},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.expression);
        // The texts contain accented letters, so they are decoded as UTF-8; reading them as
        // Latin-1 would break cases such as OK = 'Não'.
        EXPECT_EQ(selected(registers, QString::fromUtf8(c.expression)), c.ids);
    }
}

TEST_F(FilterTest, TextComparesWithCaseUnlessTheCallerAsksOtherwise)
{
    // Ignoring case adds rows to the same texts: '%CONTA%' also finds "conta poupança" in row 3,
    // and 'PROFESSOR' also equals "professor" in row 2.
    FilterOptions ci;
    ci.caseInsensitive = true;
    EXPECT_EQ(selected(registers, QStringLiteral("(DESCRICAO LIKE '%CONTA%')"), ci), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(selected(registers, QStringLiteral("NOMECARGO like 'aux%'"), ci), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(selected(registers, QStringLiteral("sigadesc = 'PROFESSOR'"), ci), (std::vector<int>{1, 2}));
    // The same text without options goes back to row 1 alone, which shows that the setting from
    // the previous call does not linger.
    EXPECT_EQ(selected(registers, QStringLiteral("sigadesc = 'PROFESSOR'")), (std::vector<int>{1}));
    FilterOptions exact;
    // The asterisk is now an ordinary character, and no NOME is literally "AN*". With default
    // options the same text selects row 1.
    exact.noPartialCompare = true;
    EXPECT_EQ(selected(registers, QStringLiteral("NOME = 'AN*'"), exact), (std::vector<int>{}));
}

// A bad text can be met at three moments: when a stored filter is switched on, when the text is
// replaced under an active filter, and when a dataset is opened. Each has to throw DataSetError,
// and the first two must also leave the rows and the filter state as they were.
TEST_F(FilterTest, MalformedTextsAreRefusedAndTheDataSetStaysUsable)
{
    // After the open parenthesis come an unknown field, a missing right operand, text that is no
    // integer, an unclosed quote, a missing left operand, a leftover token and an operator that
    // does not exist.
    const char *bad[] = {
        "codaft > 0 or (codaft < 99",  // missing closing parenthesis
        "NAO_EXISTE = 1",
        "MATFUN = ",
        "MATFUN = 'abc'",
        "DESCRICAO LIKE '%ABC",
        "= 5",
        "CODIGO = 1 2",
        "STATUS === 1",
    };
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        registers.setFiltered(false);
        // While the filter is off the text is stored without an error, even a bad one; the failure
        // comes from switching it on.
        registers.setFilter(QString::fromUtf8(text));
        EXPECT_THROW(registers.setFiltered(true), DataSetError);
        EXPECT_FALSE(registers.filtered());
        EXPECT_EQ(registers.recordCount(), 5);
        // Replacing a working filter by a bad one keeps the working one.
        registers.setFilter(QStringLiteral("CODAFT = 0"));
        // The good text has replaced the bad one stored above, so this succeeds and leaves rows 1
        // and 4 visible, the two with CODAFT 0.
        registers.setFiltered(true);
        EXPECT_THROW(registers.setFilter(QString::fromUtf8(text)), DataSetError);
        EXPECT_EQ(registers.filter(), QStringLiteral("CODAFT = 0"));
        EXPECT_EQ(registers.recordCount(), 2);
        registers.append();  // posting still works under the kept filter
        registers.fieldByName(QStringLiteral("ID")).setAsInteger(9);
        // The value 1 fails CODAFT = 0, so the new row is stored but stays out of view and the
        // count remains 2. A filter damaged by the rejected text would show here.
        registers.fieldByName(QStringLiteral("CODAFT")).setAsInteger(1);
        registers.post();
        EXPECT_EQ(registers.recordCount(), 2);
        // The added row is hidden by the filter, so the filter must be off before last() can reach
        // it. Deleting it restores the five rows that the next pass expects.
        registers.setFiltered(false);
        registers.last();
        registers.deleteRecord();
    }
    // Opening with a bad filter in force fails and leaves the dataset closed.
    ClientDataSet ds(QStringLiteral("X"));
    ds.addFieldDef(QStringLiteral("A"), FieldType::Integer);
    ds.setFilter(QStringLiteral("B = 1"));
    // Nothing is thrown yet, because the dataset is not open. The name B is looked up when
    // createDataSet runs, and A is the only field defined.
    ds.setFiltered(true);
    EXPECT_THROW(ds.createDataSet(), DataSetError);
}

// Follows the row count through edits under an active filter. Rows 1 and 6 start with STATUS 0,
// giving 2; changing row 1 to 5 leaves 1; the appended row 7 with STATUS 0 brings it back to 2.
TEST_F(FilterTest, FilterFollowsPostsAndOnFilterRecordCombines)
{
    items.setFilter(QStringLiteral("STATUS = 0"));
    items.setFiltered(true);
    EXPECT_EQ(items.recordCount(), 2);
    items.first();
    items.edit();
    items.fieldByName(QStringLiteral("STATUS")).setAsInteger(5);
    items.post();  // no longer passes: leaves the view
    EXPECT_EQ(items.recordCount(), 1);
    items.append();
    items.fieldByName(QStringLiteral("ID")).setAsInteger(7);
    items.fieldByName(QStringLiteral("STATUS")).setAsInteger(0);
    items.post();
    EXPECT_EQ(items.recordCount(), 2);
    // The callback takes effect at once, without switching the filter off and on. A row must pass
    // both tests: rows 6 and 7 have STATUS 0, but 6 is not above 6, so only row 7 is left.
    items.setOnFilterRecord([](ClientDataSet &d) { return d.fieldByName(QStringLiteral("ID")).asInteger() > 6; });
    EXPECT_EQ(items.recordCount(), 1);
    // Switching off suspends the callback along with the text, so the six original rows and the
    // appended one are all counted.
    items.setFiltered(false);
    EXPECT_EQ(items.recordCount(), 7);
}

// Looks at the tree itself, since a wrong grouping could still select the right rows by chance.
// The dataset has no rows and serves to resolve field names.
TEST(FilterExpressionTree, AndBindsTighterThanOr)
{
    ClientDataSet ds(QStringLiteral("X"));
    ds.addFieldDef(QStringLiteral("A"), FieldType::Integer);
    ds.addFieldDef(QStringLiteral("B"), FieldType::Integer);
    ds.addFieldDef(QStringLiteral("C"), FieldType::Integer);
    ds.createDataSet();
    const FilterExpression e(QStringLiteral("a = 1 OR b = 2 AND c = 3"), ds, {});
    // The dump writes the operator first, then its operands. #0, #1 and #2 are the positions of A,
    // B and C in the order they were defined, and number literals appear as quoted text. The AND
    // is nested inside the OR although it comes second in the text.
    EXPECT_EQ(e.dump(), QStringLiteral("(OR (= #0 '1') (AND (= #1 '2') (= #2 '3')))"));
    const FilterExpression p(QStringLiteral("(a = 1 OR b = 2) AND NOT c IS NULL"), ds, {});
    // Parentheses turn the grouping round, putting the OR inside the AND. NOT covers the whole IS
    // NULL test, not just the field c.
    EXPECT_EQ(p.dump(), QStringLiteral("(AND (OR (= #0 '1') (= #1 '2')) (NOT (NULL #2)))"));
}

} // namespace
