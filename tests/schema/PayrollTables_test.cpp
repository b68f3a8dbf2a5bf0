// The employee and payroll tables: the totals the database keeps from the pay
// items (month and history headers, vacation receipts, terminations), the
// dependants' counts on the employee, the keys per company and the demo
// employees. Every amount is compared exactly, at four decimals.
#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::db::DbError;

namespace {

Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

QVariant scalar(db::Connection &c, const QString &sql, const std::vector<QVariant> &params = {})
{
    const auto r = c.execute(sql, params);
    return r.rows.empty() ? QVariant() : r.rows.at(0).at(0);
}

// One pay item as the writers post it. Flags: I INSS, R IRRF, F FGTS, X overtime
// base, S union base, f vacation base, d 13th-salary base.
struct Item {
    const char *codrde;
    int tiporde;
    const char *valor;
    const char *flags;
};

QString flag(const char *flags, char letter)
{
    return QString::fromLatin1(flags).contains(QLatin1Char(letter)) ? QStringLiteral("S") : QStringLiteral("N");
}

struct Total {
    const char *coluna;
    const char *valor;
};

struct Key {
    int matfun;
    int empresa;
    QString mesano;
};

// Reads the named money columns of one row and compares them with the expected
// figures, naming every column that differs.
void expectRow(db::Connection &c, const QString &select, const std::vector<QVariant> &key,
               std::initializer_list<Total> expected)
{
    const auto r = c.execute(select, key);
    ASSERT_EQ(r.rows.size(), 1u) << select.toStdString();
    for (const Total &t : expected) {
        const int col = r.columnIndex(QString::fromLatin1(t.coluna));
        ASSERT_GE(col, 0) << t.coluna;
        const auto got = Currency::fromVariant(r.rows[0][col]);
        ASSERT_TRUE(got.has_value()) << t.coluna << " is empty";
        EXPECT_EQ(got->toSqlText().toStdString(), money(t.valor).toSqlText().toStdString()) << t.coluna;
    }
}

// A company pointing at a statutory parameter table with the given dependant
// deduction. Columns of those tables that must be filled and have no default
// get zero, so the rows stand whatever else the tables hold.
QStringList requiredColumns(db::Connection &c, const QString &table)
{
    const auto r = c.execute(QStringLiteral(
                                 "SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                 "WHERE RF.RDB$RELATION_NAME = ? AND COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 1 "
                                 "AND RF.RDB$DEFAULT_SOURCE IS NULL AND F.RDB$DEFAULT_SOURCE IS NULL"),
                             {table});
    QStringList columns;
    for (const auto &row : r.rows)
        columns << row[0].toString();
    return columns;
}

void insertWithRequired(db::Connection &c, const QString &table, const QVariantMap &values, const QString &matching)
{
    QVariantMap all = values;
    for (const QString &col : requiredColumns(c, table))
        if (!all.contains(col))
            all.insert(col, 0);
    QStringList names, marks;
    std::vector<QVariant> params;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        params.push_back(it.value());
    }
    c.execute(QStringLiteral("UPDATE OR INSERT INTO %1 (%2) VALUES (%3) MATCHING (%4)")
                  .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')), matching),
              params);
}

void dependantDeduction(db::Connection &c, int empresa, int tabela, const char *deddep)
{
    insertWithRequired(c, QStringLiteral("TABPARAMETROS"),
                       {{QStringLiteral("NUMERO"), tabela}, {QStringLiteral("DEDDEP"), QVariant::fromValue(money(deddep))}},
                       QStringLiteral("NUMERO"));
    insertWithRequired(c, QStringLiteral("EMPRESA"),
                       {{QStringLiteral("CODIGO"), empresa}, {QStringLiteral("TABPARAMETROS"), tabela}},
                       QStringLiteral("CODIGO"));
}

void employee(db::Connection &c, int codigo, int emp, int depir = 0)
{
    c.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, DEPIR) VALUES (?, ?, ?, ?)"),
              {codigo, emp, QStringLiteral("FUNCIONÁRIO %1").arg(codigo), depir});
}

// ---------------------------------------------------------------------------
// Header totals of the open month (FOLMES <- RDEMES) and of the history
// (FOLGERAL <- RDEGERAL): the same rules, one scenario run on both pairs.

struct PayrollPair {
    const char *header;
    const char *items;
};

void PrintTo(const PayrollPair &p, std::ostream *os)
{
    *os << p.header << " <- " << p.items;
}

class HeaderTotals : public ::testing::TestWithParam<PayrollPair> {
protected:
    test::TestDatabase db;
    db::Connection &c() { return db.connection(); }
    QString header() const { return QString::fromLatin1(GetParam().header); }
    QString items() const { return QString::fromLatin1(GetParam().items); }

    void insertHeader(const Key &k)
    {
        // the program appends the header with its totals at zero
        c().execute(QStringLiteral("INSERT INTO %1 (MATFUN, EMPRESA, MESANO, BRUTO, DESCTO, LIQUIDO, BASINSS, "
                                   "BASIRRF, BASFGTS) VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0)")
                        .arg(header()),
                    {k.matfun, k.empresa, k.mesano});
    }
    void insertItem(const Key &k, const Item &i)
    {
        c().execute(QStringLiteral("INSERT INTO %1 (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCINSS, "
                                   "INCIRRF, INCFGTS, INCEXTRA, INCSINDICAL, FERIAS, DECIMO) "
                                   "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(items()),
                    {k.matfun, k.empresa, k.mesano, QString::fromLatin1(i.codrde), i.tiporde,
                     QVariant::fromValue(money(i.valor)), flag(i.flags, 'I'), flag(i.flags, 'R'), flag(i.flags, 'F'),
                     flag(i.flags, 'X'), flag(i.flags, 'S'), flag(i.flags, 'f'), flag(i.flags, 'd')});
    }
    void expectTotals(const Key &k, std::initializer_list<Total> expected)
    {
        expectRow(c(), QStringLiteral("SELECT * FROM %1 WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?").arg(header()),
                  {k.matfun, k.empresa, k.mesano}, expected);
    }
};

const Key Joana{10, 1, QStringLiteral("032025")};
const Key JoanaOutraEmpresa{10, 2, QStringLiteral("032025")};

TEST_P(HeaderTotals, FollowEveryItemWrittenChangedAndRemoved)
{
    insertHeader(Joana);
    insertHeader(JoanaOutraEmpresa);
    // the same employee code in another company is another employee
    insertItem(JoanaOutraEmpresa, {"101", 0, "1000.0000", "IRF"});
    expectTotals(Joana, {{"BRUTO", "0"}, {"LIQUIDO", "0"}, {"BASINSS", "0"}});

    const Item lancamentos[] = {
        {"101", 0, "3000.0000", "IRFXSfd"},  // salary: in every base
        {"110", 0, "204.55", "IRFXd"},     // overtime: not in the vacation base
        {"120", 0, "59.8200", ""},           // family allowance: no incidence
        {"133", 1, "800.0000", "IRFfd"},     // vacation earnings of the month
        {"101", 2, "500.0000", "IFfd"},      // maternity share: SALMAT, not in the 13th or vacation base,
                                             // nor in the employer's base (BASEMP = BASINSS - SALMAT)
        {"109", 8, "1500.0000", "Fd"},       // 13th-salary advance: DECIMO, not in the 13th base
        {"507", 0, "100.0000", "IRF"},       // absences: lower the INSS, IRRF and FGTS bases
        {"501", 0, "281.64", ""},          // INSS: lowers the IRRF base even without the IR flag
        {"502", 0, "95.2000", ""},           // IRRF
        {"150", 9, "200.0000", "IRF"},       // complementary payment: *COMP, and in the bases
        {"501", 9, "22.0000", ""},           // INSS of the complementary payment
    };
    for (const Item &i : lancamentos)
        insertItem(Joana, i);
    {
        SCOPED_TRACE("all items written");
        expectTotals(Joana, {{"BRUTO", "6064.3700"},      {"DESCTO", "476.8400"},     {"LIQUIDO", "5587.5300"},
                             {"INSS", "281.64"},        {"IRRF", "95.2000"},        {"BASINSS", "4604.5500"},
                             {"BASEMP", "4104.5500"},     {"BASIRRF", "3800.9100"},   {"BASFGTS", "6104.5500"},
                             {"BASEXT", "3204.5500"},     {"BASSIND", "3000.0000"},   {"BASFER", "3800.0000"},
                             {"BASDEC", "4004.5500"},     {"SALFAM", "59.8200"},      {"SALMAT", "500.0000"},
                             {"DECIMO", "1500.0000"},     {"VLDEPIR", "0"},           {"BRUTOCOMP", "200.0000"},
                             {"DESCTOCOMP", "22.0000"},   {"LIQUIDOCOMP", "178.0000"}, {"INSSCOMP", "22.0000"},
                             {"IRRFCOMP", "0"},           {"BASINSSCOMP", "200.0000"}, {"BASIRRFCOMP", "178.0000"},
                             {"BASFGTSCOMP", "200.0000"}});
    }

    c().execute(QStringLiteral("UPDATE %1 SET VALOR = 300 WHERE MATFUN = 10 AND EMPRESA = 1 AND MESANO = '032025' "
                               "AND CODRDE = '110'")
                    .arg(items()));
    {
        SCOPED_TRACE("overtime changed from 204,55 to 300,00");
        expectTotals(Joana, {{"BRUTO", "6159.8200"},      {"DESCTO", "476.8400"},     {"LIQUIDO", "5682.9800"},
                             {"INSS", "281.64"},        {"IRRF", "95.2000"},        {"BASINSS", "4700.0000"},
                             {"BASEMP", "4200.0000"},     {"BASIRRF", "3896.3600"},   {"BASFGTS", "6200.0000"},
                             {"BASEXT", "3300.0000"},     {"BASSIND", "3000.0000"},   {"BASFER", "3800.0000"},
                             {"BASDEC", "4100.0000"},     {"SALFAM", "59.8200"},      {"SALMAT", "500.0000"},
                             {"DECIMO", "1500.0000"},     {"VLDEPIR", "0"},           {"BRUTOCOMP", "200.0000"},
                             {"DESCTOCOMP", "22.0000"},   {"LIQUIDOCOMP", "178.0000"}, {"INSSCOMP", "22.0000"},
                             {"IRRFCOMP", "0"},           {"BASINSSCOMP", "200.0000"}, {"BASIRRFCOMP", "178.0000"},
                             {"BASFGTSCOMP", "200.0000"}});
    }

    c().execute(QStringLiteral("DELETE FROM %1 WHERE MATFUN = 10 AND EMPRESA = 1 AND MESANO = '032025' "
                               "AND CODRDE = '507'")
                    .arg(items()));
    {
        SCOPED_TRACE("absences removed");
        expectTotals(Joana, {{"BRUTO", "6159.8200"},      {"DESCTO", "376.8400"},     {"LIQUIDO", "5782.9800"},
                             {"INSS", "281.64"},        {"IRRF", "95.2000"},        {"BASINSS", "4800.0000"},
                             {"BASEMP", "4300.0000"},     {"BASIRRF", "3996.3600"},   {"BASFGTS", "6300.0000"},
                             {"BASEXT", "3300.0000"},     {"BASSIND", "3000.0000"},   {"BASFER", "3800.0000"},
                             {"BASDEC", "4100.0000"},     {"SALFAM", "59.8200"},      {"SALMAT", "500.0000"},
                             {"DECIMO", "1500.0000"},     {"VLDEPIR", "0"},           {"BRUTOCOMP", "200.0000"},
                             {"DESCTOCOMP", "22.0000"},   {"LIQUIDOCOMP", "178.0000"}, {"INSSCOMP", "22.0000"},
                             {"IRRFCOMP", "0"},           {"BASINSSCOMP", "200.0000"}, {"BASIRRFCOMP", "178.0000"},
                             {"BASFGTSCOMP", "200.0000"}});
    }

    c().execute(QStringLiteral("DELETE FROM %1 WHERE MATFUN = 10 AND EMPRESA = 1 AND MESANO = '032025' "
                               "AND CODRDE = '501' AND TIPORDE = 9")
                    .arg(items()));
    {
        SCOPED_TRACE("INSS of the complementary payment removed");
        expectTotals(Joana, {{"BRUTO", "6159.8200"},      {"DESCTO", "376.8400"},     {"LIQUIDO", "5782.9800"},
                             {"INSS", "281.64"},        {"IRRF", "95.2000"},        {"BASINSS", "4800.0000"},
                             {"BASEMP", "4300.0000"},     {"BASIRRF", "4018.3600"},   {"BASFGTS", "6300.0000"},
                             {"BASEXT", "3300.0000"},     {"BASSIND", "3000.0000"},   {"BASFER", "3800.0000"},
                             {"BASDEC", "4100.0000"},     {"SALFAM", "59.8200"},      {"SALMAT", "500.0000"},
                             {"DECIMO", "1500.0000"},     {"VLDEPIR", "0"},           {"BRUTOCOMP", "200.0000"},
                             {"DESCTOCOMP", "0"},         {"LIQUIDOCOMP", "200.0000"}, {"INSSCOMP", "0"},
                             {"IRRFCOMP", "0"},           {"BASINSSCOMP", "200.0000"}, {"BASIRRFCOMP", "200.0000"},
                             {"BASFGTSCOMP", "200.0000"}});
    }

    // the other company's header kept its own figures throughout
    expectTotals(JoanaOutraEmpresa, {{"BRUTO", "1000.0000"}, {"LIQUIDO", "1000.0000"}, {"BASINSS", "1000.0000"},
                                     {"BASIRRF", "1000.0000"}, {"BASFGTS", "1000.0000"}});
    // and removing every item brings the header back to zero
    c().execute(QStringLiteral("DELETE FROM %1 WHERE MATFUN = 10 AND EMPRESA = 1").arg(items()));
    expectTotals(Joana, {{"BRUTO", "0"}, {"DESCTO", "0"}, {"LIQUIDO", "0"}, {"BASINSS", "0"}, {"BASIRRF", "0"},
                         {"BASFGTS", "0"}, {"BRUTOCOMP", "0"}, {"BASINSSCOMP", "0"}});
}

TEST_P(HeaderTotals, HeaderWrittenAfterItsItemsCountsThem)
{
    const Key k{20, 1, QStringLiteral("042025")};
    insertItem(k, {"101", 0, "2500.0000", "IRF"});
    insertItem(k, {"501", 0, "200.0000", ""});
    insertHeader(k);
    expectTotals(k, {{"BRUTO", "2500.0000"}, {"DESCTO", "200.0000"}, {"LIQUIDO", "2300.0000"},
                     {"BASINSS", "2500.0000"}, {"BASIRRF", "2300.0000"}, {"INSS", "200.0000"}});
}

TEST_P(HeaderTotals, TheCodeDecidesEarningOrDeductionWhoeverWritesTheRow)
{
    // an advance (141, an earning) turned into its deduction (537) by a plain
    // UPDATE of the code, as the calculation screen does
    const Key k{30, 1, QStringLiteral("052025")};
    insertHeader(k);
    insertItem(k, {"101", 0, "2000.0000", ""});
    insertItem(k, {"141", 0, "600.0000", ""});
    expectTotals(k, {{"BRUTO", "2600.0000"}, {"DESCTO", "0"}, {"LIQUIDO", "2600.0000"}});
    c().execute(QStringLiteral("UPDATE %1 SET CODRDE = '537' WHERE CODRDE = '141'").arg(items()));
    expectTotals(k, {{"BRUTO", "2000.0000"}, {"DESCTO", "600.0000"}, {"LIQUIDO", "1400.0000"}});
    const auto r = c().execute(QStringLiteral("SELECT VALREM, VALDES FROM %1 WHERE CODRDE = '537'").arg(items()));
    EXPECT_EQ(r.rows[0][0].value<Currency>(), Currency());
    EXPECT_EQ(r.rows[0][1].value<Currency>(), money("600"));
}

INSTANTIATE_TEST_SUITE_P(PayrollTables, HeaderTotals,
                         ::testing::Values(PayrollPair{"FOLMES", "RDEMES"}, PayrollPair{"FOLGERAL", "RDEGERAL"}),
                         [](const ::testing::TestParamInfo<PayrollPair> &info) {
                             return std::string(info.param.header);
                         });

// ---------------------------------------------------------------------------
// What the month header takes from outside its items.

class MonthHeader : public ::testing::Test {
protected:
    test::TestDatabase db;
    db::Connection &c() { return db.connection(); }
    void header(int matfun, const char *mesano)
    {
        c().execute(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO) VALUES (?, 1, ?)"),
                    {matfun, QString::fromLatin1(mesano)});
    }
    void item(const char *table, int matfun, const char *mesano, const char *codrde, const char *valor,
              const char *flags)
    {
        c().execute(QStringLiteral("INSERT INTO %1 (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCINSS, INCIRRF, "
                                   "INCFGTS) VALUES (?, 1, ?, ?, ?, ?, ?, ?)")
                        .arg(QString::fromLatin1(table)),
                    {matfun, QString::fromLatin1(mesano), QString::fromLatin1(codrde),
                     QVariant::fromValue(money(valor)), flag(flags, 'I'), flag(flags, 'R'), flag(flags, 'F')});
    }
    void expectHeader(const char *table, int matfun, const char *mesano, std::initializer_list<Total> expected)
    {
        expectRow(c(),
                  QStringLiteral("SELECT * FROM %1 WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = ?")
                      .arg(QString::fromLatin1(table)),
                  {matfun, QString::fromLatin1(mesano)}, expected);
    }
};

TEST_F(MonthHeader, DependantsDeductionLowersTheIncomeTaxBase)
{
    dependantDeduction(c(), 1, 7, "189.5900");
    employee(c(), 40, 1, 2);  // two income-tax dependants: 379,18
    employee(c(), 41, 1, 0);
    header(40, "062025");
    header(41, "062025");
    item("RDEMES", 40, "062025", "101", "3000.0000", "IRF");
    item("RDEMES", 40, "062025", "501", "281.64", "");
    item("RDEMES", 41, "062025", "101", "3000.0000", "IRF");
    expectHeader("FOLMES", 40, "062025", {{"VLDEPIR", "379.1800"}, {"BASIRRF", "2339.1800"}, {"BASINSS", "3000.0000"}});
    expectHeader("FOLMES", 41, "062025", {{"VLDEPIR", "0"}, {"BASIRRF", "3000.0000"}});

    // a base smaller than the deduction gives no negative base
    c().execute(QStringLiteral("UPDATE RDEMES SET VALOR = 300 WHERE MATFUN = 40 AND CODRDE = '101'"));
    expectHeader("FOLMES", 40, "062025", {{"VLDEPIR", "379.1800"}, {"BASIRRF", "0"}, {"BRUTO", "300.0000"}});
}

TEST_F(MonthHeader, ValueSetByTheProgramStandsUntilTheNextItem)
{
    header(50, "072025");
    item("RDEMES", 50, "072025", "101", "1000.0000", "IRF");
    // a leave: the calculation zeroes the totals and sets the FGTS base it kept
    c().execute(QStringLiteral("UPDATE FOLMES SET BRUTO = 0, LIQUIDO = 0, BASFGTS = 1800 WHERE MATFUN = 50"));
    expectHeader("FOLMES", 50, "072025", {{"BRUTO", "0"}, {"LIQUIDO", "0"}, {"BASFGTS", "1800.0000"}});
    item("RDEMES", 50, "072025", "120", "60.0000", "");
    expectHeader("FOLMES", 50, "072025", {{"BRUTO", "1060.0000"}, {"LIQUIDO", "1060.0000"}, {"BASFGTS", "1000.0000"}});
}

TEST_F(MonthHeader, ItemsSentInOneRunGiveTheHeadersTheFiguresOfItemByItem)
{
    // The same items, once item by item (month 092025) and once in one run between
    // FOLMES_TOTAIS_ADIA and FOLMES_TOTAIS_PENDENTES (month 102025): two employees'
    // items interleaved, a change, a removal, an item moved to the other employee, a
    // dependant's deduction with its zero floor, and a leave's FGTS base written after.
    dependantDeduction(c(), 1, 7, "189.5900");
    employee(c(), 90, 1, 2);
    employee(c(), 91, 1, 0);
    const auto escritas = [](const char *mesano) {
        const QString m = QString::fromLatin1(mesano);
        const QString item = QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCINSS, "
                                            "INCIRRF, INCFGTS) VALUES (%1, 1, '%2', '%3', %4, '%5', '%5', '%5');");
        return QStringList{
            item.arg(90).arg(m, QStringLiteral("101"), QStringLiteral("3000"), QStringLiteral("S")),
            item.arg(91).arg(m, QStringLiteral("101"), QStringLiteral("200"), QStringLiteral("S")),
            item.arg(90).arg(m, QStringLiteral("110"), QStringLiteral("204.55"), QStringLiteral("S")),
            item.arg(90).arg(m, QStringLiteral("501"), QStringLiteral("281.64"), QStringLiteral("N")),
            item.arg(91).arg(m, QStringLiteral("120"), QStringLiteral("59.82"), QStringLiteral("N")),
            item.arg(90).arg(m, QStringLiteral("507"), QStringLiteral("100"), QStringLiteral("S")),
            QStringLiteral("UPDATE RDEMES SET VALOR = 300 WHERE MATFUN = 90 AND MESANO = '%1' AND CODRDE = '110';")
                .arg(m),
            QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = 90 AND MESANO = '%1' AND CODRDE = '507';").arg(m),
            QStringLiteral("UPDATE RDEMES SET MATFUN = 91 WHERE MATFUN = 90 AND MESANO = '%1' AND CODRDE = '501';")
                .arg(m),
        };
    };
    for (const char *m : {"092025", "102025"}) {
        header(90, m);
        header(91, m);
    }
    for (const QString &e : escritas("092025"))
        c().execute(e.chopped(1));
    c().execute(QStringLiteral("UPDATE FOLMES SET BASFGTS = 1800 WHERE MATFUN = 91 AND MESANO = '092025'"));
    c().execute(QStringLiteral("EXECUTE BLOCK AS BEGIN EXECUTE PROCEDURE FOLMES_TOTAIS_ADIA; ")
                + escritas("102025").join(QLatin1Char(' '))
                + QStringLiteral(" EXECUTE PROCEDURE FOLMES_TOTAIS_PENDENTES; UPDATE FOLMES SET BASFGTS = 1800 "
                                 "WHERE MATFUN = 91 AND MESANO = '102025'; END"));

    const QString colunas = QStringLiteral(
        "BRUTO, DESCTO, LIQUIDO, INSS, IRRF, BASINSS, BASEMP, BASIRRF, BASFGTS, BASEXT, BASSIND, BASFER, BASDEC, "
        "SALFAM, SALMAT, DECIMO, VLDEPIR, BRUTOCOMP, DESCTOCOMP, LIQUIDOCOMP, INSSCOMP, IRRFCOMP, BASINSSCOMP, "
        "BASIRRFCOMP, BASFGTSCOMP");
    const auto le = [&](const char *mesano) {
        return c().execute(QStringLiteral("SELECT MATFUN, %1 FROM FOLMES WHERE MESANO = ? ORDER BY MATFUN").arg(colunas),
                           {QString::fromLatin1(mesano)});
    };
    const auto umAUm = le("092025");
    const auto juntos = le("102025");
    ASSERT_EQ(umAUm.rows.size(), 2u);
    ASSERT_EQ(juntos.rows.size(), 2u);
    for (size_t r = 0; r < 2; ++r)
        for (size_t col = 0; col < umAUm.columns.size(); ++col)
            EXPECT_EQ(juntos.rows[r][col], umAUm.rows[r][col]) << umAUm.columns[col].name.toStdString() << " row " << r;
    // and they are the figures of the items: 90 keeps 3000 + 300 less two dependants
    expectHeader("FOLMES", 90, "102025",
                 {{"BRUTO", "3300.0000"}, {"INSS", "0"}, {"VLDEPIR", "379.1800"}, {"BASIRRF", "2920.8200"}});
    expectHeader("FOLMES", 91, "102025",
                 {{"BRUTO", "259.8200"}, {"INSS", "281.6400"}, {"BASIRRF", "0"}, {"BASFGTS", "1800.0000"}});

    // After the run each item recomputes its header at once again.
    item("RDEMES", 91, "102025", "130", "40.0000", "");
    expectHeader("FOLMES", 91, "102025", {{"BRUTO", "299.8200"}, {"BASFGTS", "200.0000"}});
}

TEST_F(MonthHeader, HistoryItemsSentInOneRunGiveTheHistoryHeadersTheFiguresOfItemByItem)
{
    // The same history items, once item by item (month 092025) and once in one run between
    // FOLGERAL_TOTAIS_ADIA and FOLGERAL_TOTAIS_PENDENTES (month 102025): two employees'
    // items interleaved, an item written again over itself, a change, a removal, an item
    // moved to the other employee; one employee with dependants, the other with the month
    // still open on a leave's FGTS base.
    dependantDeduction(c(), 1, 7, "189.5900");
    employee(c(), 90, 1, 2);
    employee(c(), 91, 1, 0);
    const auto escritas = [](const char *mesano) {
        const QString m = QString::fromLatin1(mesano);
        const QString item = QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCINSS, "
                                            "INCIRRF, INCFGTS) VALUES (%1, 1, '%2', '%3', %4, '%5', '%5', '%5');");
        return QStringList{
            item.arg(90).arg(m, QStringLiteral("101"), QStringLiteral("3000"), QStringLiteral("S")),
            item.arg(91).arg(m, QStringLiteral("101"), QStringLiteral("200"), QStringLiteral("S")),
            item.arg(90).arg(m, QStringLiteral("110"), QStringLiteral("204.55"), QStringLiteral("S")),
            item.arg(90).arg(m, QStringLiteral("501"), QStringLiteral("281.64"), QStringLiteral("N")),
            QStringLiteral("UPDATE OR INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, INCINSS, "
                           "INCIRRF, INCFGTS) VALUES (90, 1, '%1', '101', 0, 3100, 'S', 'S', 'S') "
                           "MATCHING (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE);")
                .arg(m),
            item.arg(91).arg(m, QStringLiteral("120"), QStringLiteral("59.82"), QStringLiteral("N")),
            item.arg(90).arg(m, QStringLiteral("507"), QStringLiteral("100"), QStringLiteral("S")),
            QStringLiteral("UPDATE RDEGERAL SET VALOR = 300 WHERE MATFUN = 90 AND MESANO = '%1' AND CODRDE = '110';")
                .arg(m),
            QStringLiteral("DELETE FROM RDEGERAL WHERE MATFUN = 90 AND MESANO = '%1' AND CODRDE = '507';").arg(m),
            QStringLiteral("UPDATE RDEGERAL SET MATFUN = 91 WHERE MATFUN = 90 AND MESANO = '%1' AND CODRDE = '501';")
                .arg(m),
        };
    };
    for (const char *m : {"092025", "102025"}) {
        for (int matfun : {90, 91})
            c().execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, STATUS, LOTE) "
                                       "VALUES (?, 1, ?, 2, 1)"),
                        {matfun, QString::fromLatin1(m)});
        header(91, m);
        c().execute(QStringLiteral("UPDATE FOLMES SET BASFGTS = 1800 WHERE MATFUN = 91 AND MESANO = ?"),
                    {QString::fromLatin1(m)});
    }
    for (const QString &e : escritas("092025"))
        c().execute(e.chopped(1));
    c().execute(QStringLiteral("EXECUTE BLOCK AS BEGIN EXECUTE PROCEDURE FOLGERAL_TOTAIS_ADIA; ")
                + escritas("102025").join(QLatin1Char(' '))
                + QStringLiteral(" EXECUTE PROCEDURE FOLGERAL_TOTAIS_PENDENTES; END"));

    const QString colunas = QStringLiteral(
        "BRUTO, DESCTO, LIQUIDO, INSS, IRRF, BASINSS, BASEMP, BASIRRF, BASFGTS, BASFGTS_AJUSTE, BASEXT, BASSIND, "
        "BASFER, BASDEC, SALFAM, SALMAT, DECIMO, VLDEPIR, BRUTOCOMP, DESCTOCOMP, LIQUIDOCOMP, INSSCOMP, IRRFCOMP, "
        "BASINSSCOMP, BASIRRFCOMP, BASFGTSCOMP");
    const auto le = [&](const char *mesano) {
        return c().execute(QStringLiteral("SELECT MATFUN, %1 FROM FOLGERAL WHERE MESANO = ? ORDER BY MATFUN").arg(colunas),
                           {QString::fromLatin1(mesano)});
    };
    const auto umAUm = le("092025");
    const auto juntos = le("102025");
    ASSERT_EQ(umAUm.rows.size(), 2u);
    ASSERT_EQ(juntos.rows.size(), 2u);
    for (size_t r = 0; r < 2; ++r)
        for (size_t col = 0; col < umAUm.columns.size(); ++col)
            EXPECT_EQ(juntos.rows[r][col], umAUm.rows[r][col]) << umAUm.columns[col].name.toStdString() << " row " << r;
    // and they are the figures of the items: 90 keeps 3100 + 300 less two dependants
    expectHeader("FOLGERAL", 90, "102025",
                 {{"BRUTO", "3400.0000"}, {"INSS", "0"}, {"VLDEPIR", "379.1800"}, {"BASIRRF", "3020.8200"}});
    expectHeader("FOLGERAL", 91, "102025",
                 {{"BRUTO", "259.8200"}, {"INSS", "281.6400"}, {"BASIRRF", "0"}, {"BASFGTS", "2000.0000"},
                  {"BASFGTS_AJUSTE", "1800.0000"}});

    // After the run each item recomputes its header at once again.
    item("RDEGERAL", 91, "102025", "130", "40.0000", "");
    expectHeader("FOLGERAL", 91, "102025", {{"BRUTO", "299.8200"}});
}

TEST_F(MonthHeader, ReleaseKeepsTheLeaveFgtsBaseAndTheDeductionOfTheMonth)
{
    dependantDeduction(c(), 1, 7, "189.5900");
    employee(c(), 60, 1, 1);
    header(60, "082025");
    item("RDEMES", 60, "082025", "101", "1000.0000", "IRF");
    c().execute(QStringLiteral("UPDATE FOLMES SET BASFGTS = 1800 WHERE MATFUN = 60"));  // FGTS base of a leave

    // release: the history header copies the month header, then each item
    c().execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BRUTO, LIQUIDO, BASFGTS, BASIRRF) "
                               "SELECT MATFUN, EMPRESA, MESANO, BRUTO, LIQUIDO, BASFGTS, BASIRRF FROM FOLMES "
                               "WHERE MATFUN = 60"));
    item("RDEGERAL", 60, "082025", "101", "1000.0000", "IRF");
    expectHeader("FOLGERAL", 60, "082025",
                 {{"BRUTO", "1000.0000"}, {"BASFGTS", "1800.0000"}, {"BASFGTS_AJUSTE", "800.0000"},
                  {"VLDEPIR", "189.5900"}, {"BASIRRF", "810.4100"}});

    // the month closes: its rows go; the dependant deduction changes later on
    c().execute(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = 60"));
    c().execute(QStringLiteral("DELETE FROM FOLMES WHERE MATFUN = 60"));
    c().execute(QStringLiteral("UPDATE FUNCIONARIOS SET DEPIR = 3 WHERE CODIGO = 60"));
    // a correction of the released month keeps what the month had
    c().execute(QStringLiteral("UPDATE RDEGERAL SET VALOR = 1100 WHERE MATFUN = 60 AND CODRDE = '101'"));
    expectHeader("FOLGERAL", 60, "082025",
                 {{"BRUTO", "1100.0000"}, {"BASFGTS", "1900.0000"}, {"VLDEPIR", "189.5900"}, {"BASIRRF", "910.4100"}});
}

TEST_F(MonthHeader, HistoryMonthAddedByHandTakesTheEmployeesDeduction)
{
    dependantDeduction(c(), 1, 7, "100.0000");
    employee(c(), 70, 1, 2);
    c().execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, STATUS, LOTE) VALUES (70, 1, '012024', 2, 1)"));
    item("RDEGERAL", 70, "012024", "101", "1500.0000", "IRF");
    expectHeader("FOLGERAL", 70, "012024",
                 {{"BRUTO", "1500.0000"}, {"VLDEPIR", "200.0000"}, {"BASIRRF", "1300.0000"}, {"BASFGTS", "1500.0000"},
                  {"BASFGTS_AJUSTE", "0"}});
}

// ---------------------------------------------------------------------------
// Vacation receipt and termination totals.

TEST(PayrollTablesReceipt, PerPeriodTotalsFollowTheItems)
{
    test::TestDatabase db;
    auto &c = db.connection();
    const QDate inicio(2025, 3, 10);
    c.execute(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, DIAS01, DIAS02) VALUES (80, 1, ?, 22, 8)"),
              {inicio});
    struct ItemFerias {
        const char *codrde, *valor01, *valor02, *flags;
    };
    const ItemFerias itens[] = {
        {"101", "2200.0000", "800.0000", "IRf"},  // vacation salary, in the vacation base
        {"121", "733.3333", "266.6667", "IR"},    // one third
        {"123", "500.0000", "0", ""},             // cash allowance for sold days
        {"506", "300.0000", "100.0000", ""},      // INSS of the receipt
        {"502", "50.0000", "0", ""},              // IRRF of the receipt
    };
    for (const auto &i : itens)
        c.execute(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01, VALOR02, INCINSS, "
                                 "INCIRRF, INCFER) VALUES (80, 1, ?, ?, ?, ?, ?, ?, ?)"),
                  {inicio, QString::fromLatin1(i.codrde), QVariant::fromValue(money(i.valor01)),
                   QVariant::fromValue(money(i.valor02)), flag(i.flags, 'I'), flag(i.flags, 'R'), flag(i.flags, 'f')});
    const QString select = QStringLiteral("SELECT * FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ?");
    expectRow(c, select, {80, 1, inicio},
              {{"BRUTO1", "3433.3333"},  {"BRUTO2", "1066.6667"},  {"DESC01", "350.0000"},   {"DESC02", "100.0000"},
               {"LIQU01", "3083.3333"},  {"LIQU02", "966.6667"},   {"UMTER01", "733.3333"},  {"UMTER02", "266.6667"},
               {"BINSS01", "2933.3333"}, {"BINSS02", "1066.6667"}, {"BIRRF01", "2633.3333"}, {"BIRRF02", "1066.6667"},
               {"BFERIAS01", "2200.0000"}, {"BFERIAS02", "800.0000"}, {"INSS01", "300.0000"},  {"INSS02", "100.0000"},
               {"IRRF01", "50.0000"},    {"IRRF02", "0"},          {"VLABONO", "500.0000"}});

    c.execute(QStringLiteral("UPDATE RDEFER SET VALOR01 = 400 WHERE MATFUN = 80 AND CODRDE = '506'"));
    c.execute(QStringLiteral("DELETE FROM RDEFER WHERE MATFUN = 80 AND CODRDE = '502'"));
    expectRow(c, select, {80, 1, inicio},
              {{"DESC01", "400.0000"}, {"LIQU01", "3033.3333"}, {"INSS01", "400.0000"}, {"IRRF01", "0"},
               {"BIRRF01", "2533.3333"}, {"BIRRF02", "1066.6667"}, {"BRUTO1", "3433.3333"}});
}

TEST(PayrollTablesTermination, ThirteenthShareIsTaxedApart)
{
    test::TestDatabase db;
    auto &c = db.connection();
    c.execute(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO) VALUES (90, 1, 1, '092025')"));
    const Item itens[] = {
        {"101", 0, "1000.0000", "IRFX"},  // salary of the exit month
        {"001", 0, "3000.0000", "F"},     // indemnified notice
        {"003", 0, "1500.0000", "IRF"},   // 13th salary
        {"006", 0, "500.0000", ""},       // proportional vacation
        {"120", 0, "60.0000", ""},        // family allowance
        {"501", 0, "80.0000", ""},        // INSS: lowers the IRRF base
        {"536", 0, "120.0000", "R"},      // INSS on the 13th: taken off by the calculation itself
        {"502", 0, "10.0000", ""},        // IRRF
        {"545", 0, "20.0000", ""},        // IRRF on the 13th
    };
    for (const Item &i : itens)
        c.execute(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, VALOR, INCINSS, "
                                 "INCIRRF, INCFGTS, INCEXTRA) VALUES (90, 1, 1, ?, 0, ?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(i.codrde), QVariant::fromValue(money(i.valor)), flag(i.flags, 'I'),
                   flag(i.flags, 'R'), flag(i.flags, 'F'), flag(i.flags, 'X')});
    const QString select = QStringLiteral("SELECT * FROM RESCISOES WHERE CODIGO = ? AND EMPRESA = ? AND VIARES = ?");
    expectRow(c, select, {90, 1, 1},
              {{"BRUTO", "6060.0000"}, {"DESCTO", "230.0000"}, {"LIQUIDO", "5830.0000"}, {"BASINSS", "1000.0000"},
               {"BASEMP", "1000.0000"}, {"BASIRRF", "920.0000"}, {"BASFGTS", "5500.0000"}, {"BASEXTRA", "1000.0000"},
               {"BASRAIS", "4560.0000"}, {"DECIMO", "1500.0000"}, {"BINSSDEC", "1500.0000"},
               {"BIRDECIMO", "1500.0000"}, {"INSS", "80.0000"}, {"INSSDEC", "120.0000"}, {"IRRF", "30.0000"},
               {"SALFAM", "60.0000"}, {"VLAVISO", "3000.0000"}});
    // the item rule sets the side and the kind from the code
    const auto r = c.execute(QStringLiteral("SELECT TIPORDE, VALREM, VALDES FROM RDERES WHERE CODRDE = '536'"));
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][2].value<Currency>(), money("120"));

    c.execute(QStringLiteral("UPDATE RDERES SET VALOR = 130 WHERE CODIGO = 90 AND CODRDE = '536'"));
    c.execute(QStringLiteral("DELETE FROM RDERES WHERE CODIGO = 90 AND CODRDE = '001'"));
    expectRow(c, select, {90, 1, 1},
              {{"BRUTO", "3060.0000"}, {"DESCTO", "240.0000"}, {"LIQUIDO", "2820.0000"}, {"INSSDEC", "130.0000"},
               {"BASFGTS", "2500.0000"}, {"BASRAIS", "1560.0000"}, {"VLAVISO", "0"}, {"BASIRRF", "920.0000"}});
    // a later copy of the same termination is a termination of its own
    c.execute(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES) VALUES (90, 1, 2)"));
    c.execute(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, VALOR) VALUES (90, 1, 2, '525', 2820)"));
    expectRow(c, select, {90, 1, 2}, {{"BRUTO", "0"}, {"DESCTO", "2820.0000"}, {"LIQUIDO", "-2820.0000"}});
    expectRow(c, select, {90, 1, 1}, {{"LIQUIDO", "2820.0000"}});
}

// ---------------------------------------------------------------------------
// Dependants and keys.

TEST(PayrollTablesEmployee, DependantCountsFollowTheDependants)
{
    test::TestDatabase db;
    auto &c = db.connection();
    employee(c, 100, 1);
    employee(c, 100, 2);  // the same code in company 2 is someone else
    auto add = [&](int emp, const char *nome, int depsf, int depplano) {
        return c
            .execute(QStringLiteral("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, DEPSF, DEPPLANO) VALUES (100, ?, ?, "
                                    "?, ?) RETURNING CODIGO"),
                     {emp, QString::fromLatin1(nome), depsf, depplano})
            .rows[0][0]
            .toLongLong();
    };
    const auto a = add(1, "ANA", 0, 0);
    const auto b = add(1, "BRUNO", 0, 3);
    add(1, "CARLA", 1, 0);
    add(2, "DAVI", 0, 0);
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);  // the key comes from the database
    auto counts = [&](int emp) {
        const auto r = c.execute(QStringLiteral("SELECT DEPSF, DEPEND_PLANO FROM FUNCIONARIOS WHERE CODIGO = 100 AND EMP = ?"),
                                 {emp});
        return std::pair(r.rows[0][0].toInt(), r.rows[0][1].toInt());
    };
    EXPECT_EQ(counts(1), std::pair(2, 1));
    EXPECT_EQ(counts(2), std::pair(1, 0));
    c.execute(QStringLiteral("UPDATE DEPENDENTES SET DEPSF = 1 WHERE CODIGO = ?"), {b});
    EXPECT_EQ(counts(1), std::pair(1, 1));
    c.execute(QStringLiteral("DELETE FROM DEPENDENTES WHERE CODIGO = ?"), {b});
    EXPECT_EQ(counts(1), std::pair(1, 0));
    EXPECT_EQ(counts(2), std::pair(1, 0));
}

TEST(PayrollTablesEmployee, IncomeTaxDependantCountFollowsTheDependantsAsTheAllowanceDoes)
{
    test::TestDatabase db;
    auto &c = db.connection();
    employee(c, 100, 1);
    employee(c, 100, 2);
    c.execute(QStringLiteral("UPDATE FUNCIONARIOS SET DEPIR = 0"));
    auto add = [&](int emp, const char *nome, int depsf, int depir) {
        return c
            .execute(QStringLiteral("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, DEPSF, DEPIR) VALUES (100, ?, ?, ?, ?) "
                                    "RETURNING CODIGO"),
                     {emp, QString::fromLatin1(nome), depsf, depir})
            .rows[0][0]
            .toLongLong();
    };
    auto counts = [&](int emp) {
        const auto r =
            c.execute(QStringLiteral("SELECT DEPSF, DEPIR FROM FUNCIONARIOS WHERE CODIGO = 100 AND EMP = ?"), {emp});
        return std::pair(r.rows[0][0].toInt(), r.rows[0][1].toInt());
    };
    // two children with the allowance and a spouse for income tax only: 2 and 3
    add(1, "ANA", 0, 0);
    const auto b = add(1, "BRUNO", 0, 0);
    const auto c3 = add(1, "CARLA", 1, 0);
    add(2, "DAVI", 0, 1);
    EXPECT_EQ(counts(1), std::pair(2, 3));
    EXPECT_EQ(counts(2), std::pair(1, 0));
    c.execute(QStringLiteral("UPDATE DEPENDENTES SET DEPIR = 1 WHERE CODIGO = ?"), {c3});
    EXPECT_EQ(counts(1), std::pair(2, 2));
    c.execute(QStringLiteral("DELETE FROM DEPENDENTES WHERE CODIGO = ?"), {b});
    EXPECT_EQ(counts(1), std::pair(1, 1));
    EXPECT_EQ(counts(2), std::pair(1, 0));
}

struct KeyCase {
    const char *name;
    const char *first;
    const char *second;
    bool secondAccepted;
};

TEST(PayrollTablesKeys, UniquePerCompanyAndPerKindOfRow)
{
    const KeyCase cases[] = {
        {"employee code again in another company",
         "INSERT INTO FUNCIONARIOS (CODIGO, EMP) VALUES (1, 1)", "INSERT INTO FUNCIONARIOS (CODIGO, EMP) VALUES (1, 2)",
         true},
        {"employee code twice in one company",
         "INSERT INTO FUNCIONARIOS (CODIGO, EMP) VALUES (1, 1)", "INSERT INTO FUNCIONARIOS (CODIGO, EMP) VALUES (1, 1)",
         false},
        {"month header of one employee code in two companies",
         "INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO) VALUES (1, 1, '012025')",
         "INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO) VALUES (1, 2, '012025')", true},
        {"calculated and hand item of the same code and kind",
         "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (1, 1, '012025', '110', 0, 0, 1)",
         "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (1, 1, '012025', '110', 0, 1, 1)",
         true},
        {"hand item appended twice",
         "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (1, 1, '012025', '110', 0, 1, 1)",
         "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (1, 1, '012025', '110', 0, 1, 1)",
         false},
        {"history item of a complementary payment beside the ordinary one",
         "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) VALUES (1, 1, '012025', '101', 0, 1)",
         "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) VALUES (1, 1, '012025', '101', 9, 1)",
         true},
        {"history item of one code and kind twice",
         "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) VALUES (1, 1, '012025', '101', 0, 1)",
         "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) VALUES (1, 1, '012025', '101', 0, 2)",
         false},
        {"same leave in two companies",
         "INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI) VALUES (1, 1, 116, '2025-01-10')",
         "INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI) VALUES (1, 2, 116, '2025-01-10')", true},
        {"termination copy 2 beside copy 1",
         "INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES) VALUES (1, 1, 1)",
         "INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES) VALUES (1, 1, 2)", true},
        {"termination item and its rest-day reflex of the same code",
         "INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN) VALUES (1, 1, 1, '119', 0)",
         "INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN) VALUES (1, 1, 1, '119', 1)", true},
        {"vacation receipt of one start in two companies",
         "INSERT INTO RECFER (MATFUN, EMPRESA, INIG01) VALUES (1, 1, '2025-03-10')",
         "INSERT INTO RECFER (MATFUN, EMPRESA, INIG01) VALUES (1, 2, '2025-03-10')", true},
        {"vacation item of one code twice on a receipt",
         "INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE) VALUES (1, 1, '2025-03-10', '101')",
         "INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE) VALUES (1, 1, '2025-03-10', '101')", false},
    };
    for (const KeyCase &k : cases) {
        SCOPED_TRACE(k.name);
        test::TestDatabase db;
        auto &c = db.connection();
        c.execute(QString::fromLatin1(k.first));
        bool accepted = true;
        try {
            c.execute(QString::fromLatin1(k.second));
        } catch (const DbError &e) {
            accepted = false;
            EXPECT_EQ(e.sqlCode(), -803) << e.what();
        }
        EXPECT_EQ(accepted, k.secondAccepted);
    }
}

TEST(PayrollTablesKeys, FixedItemKeyComesFromTheDatabase)
{
    test::TestDatabase db;
    auto &c = db.connection();
    auto add = [&](const char *codrde) {
        return c
            .execute(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE) "
                                    "VALUES (1, 1, ?, 'V', 100) RETURNING CODIGO, OCORRE, NUMVEZ, PAGFER"),
                     {QString::fromLatin1(codrde)})
            .rows[0];
    };
    const auto a = add("103");
    const auto b = add("104");
    EXPECT_EQ(b[0].toLongLong(), a[0].toLongLong() + 1);
    EXPECT_EQ(a[1].toInt(), 999);  // instalments: until further notice
    EXPECT_EQ(a[2].toInt(), 0);
    EXPECT_EQ(a[3].toString(), QStringLiteral("P"));
}

// ---------------------------------------------------------------------------
// The demo client's employees (applied on top of the other demo rows).

bool cpfValido(const QString &cpf)
{
    if (cpf.size() != 11 || QSet<QChar>(cpf.begin(), cpf.end()).size() == 1)
        return false;
    auto digito = [&](int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += cpf.at(i).digitValue() * (n + 1 - i);
        const int r = soma * 10 % 11;
        return r == 10 ? 0 : r;
    };
    return digito(9) == cpf.at(9).digitValue() && digito(10) == cpf.at(10).digitValue();
}

bool pisValido(const QString &pis)
{
    if (pis.size() != 11)
        return false;
    static const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 10; ++i)
        soma += pis.at(i).digitValue() * pesos[i];
    const int r = 11 - soma % 11;
    return (r >= 10 ? 0 : r) == pis.at(10).digitValue();
}

TEST(PayrollTablesDemo, EmployeesOfTheDemoCompany)
{
    test::TestDatabase db;
    auto &c = db.connection();
    db::schema::apply(c, QStringLiteral("demo"));

    const auto funcionarios = c.execute(QStringLiteral(
        "SELECT CODIGO, NOME, CPF, PIS, SETOR, CODAFT, DEPSF, DEPIR FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO"));
    ASSERT_GE(funcionarios.rows.size(), 8u);
    QSet<QString> cpfs;
    bool apostrofo = false, acento = false;
    for (const auto &f : funcionarios.rows) {
        const QString nome = f[1].toString();
        SCOPED_TRACE(nome.toStdString());
        EXPECT_TRUE(cpfValido(f[2].toString())) << f[2].toString().toStdString();
        EXPECT_TRUE(pisValido(f[3].toString())) << f[3].toString().toStdString();
        EXPECT_EQ(f[4].toString().size(), 9);
        cpfs.insert(f[2].toString());
        apostrofo = apostrofo || nome.contains(QLatin1Char('\''));
        acento = acento || std::any_of(nome.cbegin(), nome.cend(), [](QChar ch) { return ch.unicode() > 127; });
        // the count the database keeps matches the dependants on file
        const auto dependentes =
            scalar(c, QStringLiteral("SELECT COUNT(*) FROM DEPENDENTES WHERE MATFUN = ? AND EMP = 1 AND DEPSF = 0"),
                   {f[0]})
                .toInt();
        EXPECT_EQ(f[6].toInt(), dependentes);
    }
    EXPECT_EQ(cpfs.size(), int(funcionarios.rows.size()));
    EXPECT_TRUE(apostrofo);
    EXPECT_TRUE(acento);

    // dependants for some, one on leave with its open occurrence, fixed items for two
    EXPECT_GE(scalar(c, QStringLiteral("SELECT COUNT(DISTINCT MATFUN) FROM DEPENDENTES WHERE EMP = 1")).toInt(), 2);
    const auto afastado = c.execute(QStringLiteral(
        "SELECT F.CODAFT, O.CODIGO FROM FUNCIONARIOS F JOIN OCORRENCIAS O ON O.MATFUN = F.CODIGO AND O.EMPRESA = F.EMP "
        "WHERE F.EMP = 1 AND O.STATUS = 0"));
    ASSERT_EQ(afastado.rows.size(), 1u);
    EXPECT_GT(afastado.rows[0][0].toInt(), 100);
    EXPECT_EQ(afastado.rows[0][0].toInt(), afastado.rows[0][1].toInt());
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(DISTINCT MATFUN) FROM RDEFIXAS WHERE EMPRESA = 1")).toInt(), 2);
    // no payroll month is calculated
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM FOLMES")).toInt(), 0);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM RDEMES")).toInt(), 0);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM FOLGERAL")).toInt(), 0);

    // the demo company's parameter table gives the dependants' deduction
    // (MARIA DAS DORES OLIVEIRA: two income-tax dependants at 189,59)
    c.execute(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO) VALUES (1, 1, '122026')"));
    c.execute(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCINSS, INCIRRF, INCFGTS) "
                             "VALUES (1, 1, '122026', '101', 1593.90, 'S', 'S', 'S')"));
    expectRow(c, QStringLiteral("SELECT * FROM FOLMES WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = '122026'"), {1},
              {{"VLDEPIR", "379.1800"}, {"BASIRRF", "1214.7200"}, {"BASINSS", "1593.9000"}});
}

} // namespace
