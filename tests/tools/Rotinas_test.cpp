// The maintenance console and its "Lançar" tab on the demo client: another system's month
// keyed into the payroll history in one pass, read back with its totals; a pass refused
// half-way leaves every table as it was.
#include "tools/LancaOutroSistema.h"
#include "tools/LancaItensMesOutroSistema.h"
#include "data/DigitosVerificadores.h"
#include "platform/widgets/DBRadioGroup.h"
#include "tools/LancaRescisaoOutroSistema.h"
#include "tools/TabelaRdeOutros.h"
#include "tools/screens/PrintLiqFol.h"
#include "tools/CorrecoesColunas.h"
#include "tools/Suporte.h"
#include "tools/FolhaGeral.h"
#include "tools/screens/Rotinas.h"
#include "tools/screens/TelasTools.h"
#include "platform/widgets/CampoMesAno.h"

#include "data/RegrasIRRF.h"
#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "support/LinhasGravadas.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// QStringLiteral builds the QString at compile time and accepts string literals only, so the
// tables of expected texts below, held as const char *, go through fromUtf8 when they carry
// accents and fromLatin1 when they are plain digits.
#define S QStringLiteral

// The parse result is dereferenced without a check, so the literal must be a valid amount with a
// decimal point, as in "4630.50". The texts typed into the console's grids and boxes use the
// Brazilian form instead, "1.234,56".
Currency c(const char *t) { return *Currency::parse(QString::fromLatin1(t)); }

// Fixture over one database built once for the suite, so what a test writes stays for those after
// it. Most tests therefore take their own employee and month, and some depend on running in the
// order they are written: employee 8's October 2026, for example, must be absent in the console
// test and is keyed again in the code map test. The session is the one piece of state put back
// after each test.
class LancarTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The schema, with its demo employees and
    // tables of codes and parameters, is too much to rebuild for each test, so no test may assume
    // a table it wrote to is back to its first contents.
    static void SetUpTestSuite()
    {
        s_db = new test::TestDatabase;
        db::schema::apply(s_db->connection(), S("demo"));
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }
    // sessao() gives a reference to state shared by the whole process, so the copy taken here is
    // written back in TearDown. GoogleTest runs TearDown even after a failed ASSERT, so the
    // company, user level or month set by one test does not reach the next.
    void SetUp() override { anterior = sessao(); }
    void TearDown() override { sessao() = anterior; }

    db::Connection &con() { return s_db->connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    // The tests share one database: a test that keys a month starts from it empty, whatever
    // the tests before it left there.
    void semMes(int matfun, const QString &mesAno)
    {
        // A table name cannot be a bound parameter, so it is put into the text from this fixed
        // list, while the employee and month are bound. The items go before the header, so no item
        // is left without its month between the two statements.
        for (const char *tabela : {"RDEGERAL", "FOLGERAL"})
            exec(S("DELETE FROM %1 WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = ?").arg(QLatin1String(tabela)),
                 {matfun, mesAno});
    }

    // Every row of the tables a pass writes, as text: compared before and after a refusal.
    QStringList retrato()
    {
        QStringList l;
        // The ORDER BY over the key columns makes the picture repeatable: without it the same rows
        // could come back in another order and a pass that wrote nothing would look as if it had.
        // A change in any column of either table changes the text of its row.
        for (const QString &sql : {S("SELECT * FROM FOLGERAL ORDER BY MATFUN, EMPRESA, MESANO"),
                                   S("SELECT * FROM RDEGERAL ORDER BY MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE")})
            for (const db::Row &r : exec(sql).rows) {
                QStringList cols;
                for (const QVariant &v : r)
                    cols << test::textoExato(v);
                l << cols.join(QLatin1Char('|'));
            }
        return l;
    }
    // The items of a month of company 1, by our item code. Codes are trimmed so that padding in
    // the column does not spoil the lookup. A code present under two values of TIPORDE would keep
    // the last row read, so size() counts distinct codes rather than rows.
    std::map<QString, Currency> itens(int matfun, const QString &mesano)
    {
        std::map<QString, Currency> m;
        for (const db::Row &r : exec(S("SELECT CODRDE, VALOR FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = ?"),
                                     {matfun, mesano})
                                    .rows)
            m[r[0].toString().trimmed()] = *Currency::fromVariant(r[1]);
        return m;
    }
    // Callers read this row by position: 0 status, 1 batch, 2 leave, 3 gross, 4 discounts, 5 net,
    // 6 sector. A new column must go at the end of the SELECT. With no header for the month the
    // row comes back empty, so a caller that is not sure of the month tests empty() before
    // indexing.
    db::Row cabecalho(int matfun, const QString &mesano)
    {
        const auto r = exec(S("SELECT STATUS, LOTE, CODAFT, BRUTO, DESCTO, LIQUIDO, CODSET FROM FOLGERAL "
                              "WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = ?"),
                            {matfun, mesano});
        return r.rows.empty() ? db::Row() : r.rows[0];
    }
    // Builds a pass for company 1 and parameter table 1. Each item is the other system's code, the
    // quantity and the value; the pass turns the code into ours. An empty list is valid: it
    // creates the month with its generated items alone.
    static LancamentoOutroSistema lancamento(int matfun, int mes, int ano, QList<ItemOutroSistema> itens)
    {
        LancamentoOutroSistema l;
        l.empresa = 1;
        l.matFun = matfun;
        l.mes = mes;
        l.ano = ano;
        l.tabParametros = 1;
        l.itens = std::move(itens);
        return l;
    }

    static test::TestDatabase *s_db;
    Sessao anterior;
};

test::TestDatabase *LancarTest::s_db = nullptr;

TEST_F(LancarTest, CreatesTheMonthWithItsGeneratedItemsAndTheKeyedOnesWithTheirRestReflex)
{
    // Employee 2: salary 4,630.50 and a fixed 800.00 of item 104; March 2026 has 5 Sundays,
    // no holiday and 26 working days.
    const ResultadoLancamento r = LancaOutroSistema(con(), lancamento(2, 3, 2026, {{50, c("10"), c("100")}}));
    // The other system's code 50 is stored under our code 110, and its weekly rest reflex under
    // 119. The expected items are thus 101, 104, 110, 119, 501 and 502, which is what the count of
    // six below holds the pass to: a stray generated item would fail it.
    const auto m = itens(2, S("032026"));
    EXPECT_EQ(m.at(S("101")), c("4630.50"));
    EXPECT_EQ(m.at(S("104")), c("800"));
    EXPECT_EQ(m.at(S("110")), c("100"));
    EXPECT_EQ(m.at(S("119")), c("19.23"));  // 5 x 100.00 / 26
    ASSERT_TRUE(m.count(S("501")) && m.count(S("502")));
    EXPECT_GT(m.at(S("501")), Currency());
    EXPECT_EQ(m.size(), 6u);
    // The income tax on the month's taxable income, 5,430.50 (Lei 9.250/1995 arts. 3º-A and
    // 4º, worded by Lei 15.270/2025), worked by hand: INSS 121.575 + 115.3656 + 174.1716 +
    // 150.6722 = 561.78; the simplified base 5,430.50 - 607.20 = 4,823.30 is smaller than
    // 5,430.50 - 561.78 = 4,868.72; 4,823.30 x 27.5 % - 908.73 = 417.6775, less the
    // reduction 978.62 - 13.3145 % x 5,430.50 = 255.5761: 162.10. (On the net base taken for
    // the income the tax came out 0.00.)
    EXPECT_EQ(m.at(S("501")), c("561.78"));
    // 417.6775 - 255.5761 = 162.1014, stored as 162.10. Both discounts stand on the salary and the
    // fixed item alone: the 100.00 keyed and its 19.23 of reflex are in the gross but not in the
    // 5,430.50 taxed.
    EXPECT_EQ(m.at(S("502")), c("162.10"));

    const db::Row h = cabecalho(2, S("032026"));
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h[0].toInt(), 2);
    EXPECT_EQ(h[1].toInt(), 3);
    EXPECT_EQ(h[2].toInt(), 0);
    // 4,630.50 + 800.00 + 100.00 + 19.23 = 5,549.73 of gross; the discounts are 561.78 + 162.10 =
    // 723.88, which leaves 4,825.85 net. The discounts are taken from the items read back, so the
    // header is checked against the rows really stored.
    const Currency bruto = c("4630.50") + c("800") + c("100") + c("19.23");
    const Currency descontos = m.at(S("501")) + m.at(S("502"));
    EXPECT_EQ(*Currency::fromVariant(h[3]), bruto);
    EXPECT_EQ(*Currency::fromVariant(h[4]), descontos);
    EXPECT_EQ(*Currency::fromVariant(h[5]), bruto - descontos);

    EXPECT_TRUE(r.mesCriado);
    EXPECT_EQ(r.mensagem(), S("Lançamento concluído.\nFOLGERAL: 1 linha incluída\nRDEGERAL: 6 linhas incluídas"));

    // A second pass on the same month keys into it; the reflex adds to the one there.
    const ResultadoLancamento r2 = LancaOutroSistema(con(), lancamento(2, 3, 2026, {{60, c("1"), c("52")}}));
    EXPECT_EQ(itens(2, S("032026")).at(S("111")), c("52"));
    // mesCriado tells a pass that made the month from one that found it there. The message
    // follows: it has no FOLGERAL line this time, since no header row was included.
    EXPECT_FALSE(r2.mesCriado);
    EXPECT_EQ(r2.mensagem(), S("Lançamento concluído.\nRDEGERAL: 1 linha incluída"));
}

TEST_F(LancarTest, TheIncomeTaxAboveTheReductionIsTakenOnTheBaseNetOfTheINSS)
{
    // Employee 8: salary 9,500.00, no fixed item, no dependant. INSS at the ceiling 988.09;
    // the base 9,500.00 - 988.09 = 8,511.91 is smaller than the simplified 9,500.00 - 607.20
    // = 8,892.80; 8,511.91 x 27.5 % - 908.73 = 1,432.04525; no reduction above 7,350.00.
    // (With the net base taken for the income, the simplified discount came on top of the
    // INSS: 1,265.07.)
    LancaOutroSistema(con(), lancamento(8, 4, 2026, {}));
    const auto m = itens(8, S("042026"));
    EXPECT_EQ(m.at(S("501")), c("988.09"));
    // The exact result, 1,432.04525, is rounded to the nearest cent and gives 1,432.05; cutting it
    // at two decimals would give 1,432.04.
    EXPECT_EQ(m.at(S("502")), c("1432.05"));
}

TEST_F(LancarTest, AMonthUnderLeaveHoldsOnlyTheKeyedItemsAndItsTotalsAreTheirs)
{
    // Employee 3 is on leave 115 from 15 October 2026 to 12 February 2027.
    LancaOutroSistema(con(), lancamento(3, 11, 2026, {{1, c("30"), c("2000")}, {901, c("1"), c("150.5")}}));
    const auto m = itens(3, S("112026"));
    // With exactly two items, the pass is shown to have generated no salary and no tax of its own
    // for the leave month. It is an ASSERT because at() throws on a code that is missing. Code 1
    // became 101 and code 901 became 501, so the INSS here is the amount keyed, not one computed.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m.at(S("101")), c("2000"));
    EXPECT_EQ(m.at(S("501")), c("150.50"));
    const db::Row h = cabecalho(3, S("112026"));
    EXPECT_EQ(h[2].toInt(), 115);
    EXPECT_EQ(*Currency::fromVariant(h[3]), c("2000"));
    EXPECT_EQ(*Currency::fromVariant(h[4]), c("150.50"));
    // 2,000.00 - 150.50 = 1,849.50: the header sums the keyed earnings and discounts just as it
    // does for a generated month.
    EXPECT_EQ(*Currency::fromVariant(h[5]), c("1849.50"));

    // A leave that ended before the month does not count: August 2026's leave of employee 7
    // ended on the 6th, so September is generated.
    LancaOutroSistema(con(), lancamento(7, 9, 2026, {}));
    EXPECT_EQ(cabecalho(7, S("092026"))[2].toInt(), 0);
    EXPECT_TRUE(itens(7, S("092026")).count(S("101")));
}

TEST_F(LancarTest, ARefusedPassLeavesEveryTableAsItWas)
{
    // Codes 70 and 71 break at different depths. Code 70 leads to 998, which has no row in
    // TABREMDESC. Code 71 leads to 997, inserted below with RSR 'S' and a reflex item, 996, that
    // does not exist, so it fails after its own row is written. These rows stay in the shared
    // database, so later tests use other codes.
    exec(S("INSERT INTO RDE_OUTROS (COD_OUTRO, DESCRICAO, NOSSOCOD, EMPRESA) VALUES (70, 'SEM PAR', '998', 1)"));
    exec(S("INSERT INTO RDE_OUTROS (COD_OUTRO, DESCRICAO, NOSSOCOD, EMPRESA) VALUES (71, 'REFLEXO PERDIDO', '997', 1)"));
    exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, RSR, COD_REF) VALUES ('997', 1, 'COM DSR SEM REFLEXO', 'S', '996')"));
    LancaOutroSistema(con(), lancamento(5, 6, 2026, {}));  // a month already there
    // The month is created first and marked as checked afterwards, because status 9 is the very
    // state in which the pass refuses to write.
    exec(S("UPDATE FOLGERAL SET STATUS = 9 WHERE MATFUN = 5 AND EMPRESA = 1 AND MESANO = '062026'"));
    // Employee 4's June is created with its generated 101, so that keying code 1, which leads to
    // 101, meets an item already there.
    LancaOutroSistema(con(), lancamento(4, 6, 2026, {}));

    struct Caso {
        const char *nome;
        LancamentoOutroSistema l;
        const char *texto;
    };
    // Where a case has two items the good one comes first, so the refusal arrives with rows
    // already written and the whole pass has to be undone. Several cases share employee 4's May
    // 2026: this works because no refusal leaves that month behind, which also means the creation
    // of the header is undone each time.
    const Caso casos[] = {
        {"a code the map lacks, after a good one, on a month being created",
         lancamento(4, 5, 2026, {{50, c("1"), c("10")}, {777, c("1"), c("10")}}), "Codigo não localizado: 777"},
        {"a code mapped to an item our table lacks", lancamento(4, 5, 2026, {{50, c("1"), c("10")}, {70, c("1"), c("10")}}),
         "Codigo não localizado em nossa tabela: 70 -> 998"},
        {"an item whose rest reflex item is missing, its own row already written",
         lancamento(4, 5, 2026, {{71, c("1"), c("10")}}), "O código de reflexo no DSR \"996\""},
        {"an item already in the month", lancamento(4, 6, 2026, {{60, c("1"), c("10")}, {1, c("30"), c("1")}}),
         "O código 101 já está lançado"},
        {"a checked month", lancamento(5, 6, 2026, {{60, c("1"), c("10")}}), "está conferido"},
        {"a 13th-salary month the console cannot create", lancamento(4, 13, 2026, {{60, c("1"), c("10")}}),
         "O mês do 13º salário não é criado por aqui"},
        {"an employee of no such code", lancamento(999, 5, 2026, {{60, c("1"), c("10")}}), "Funcionário 999 não cadastrado"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Taken anew for each case, so that a row left behind is charged to the case that left it
        // and not to those that follow.
        const QStringList antes = retrato();
        try {
            // ADD_FAILURE below records the failure without leaving the block, so a pass wrongly
            // accepted is still followed by the comparison of the tables. An exception of another
            // type is not caught here and fails the test.
            LancaOutroSistema(con(), k.l);
            ADD_FAILURE() << "not refused";
        } catch (const RecusaLancamento &e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(k.texto))) << e.texto().toStdString();
        }
        EXPECT_EQ(retrato(), antes);
    }
}

TEST_F(LancarTest, FamilyAllowanceOfTheOtherSystemIsValuedByTheQuota)
{
    // 2026 quota up to the lower limit (demo parameters): quantity of dependants x quota.
    const auto par = exec(S("SELECT MENORFX, MAIORSF FROM TABPARAMETROS WHERE NUMERO = 1")).rows.at(0);
    // A first pass with no items creates the month, so that its INSS base can be read from the
    // header and the quota worked out before the allowance is keyed.
    LancaOutroSistema(con(), lancamento(5, 8, 2026, {}));
    const Currency base = *Currency::fromVariant(
        exec(S("SELECT BASINSS FROM FOLGERAL WHERE MATFUN = 5 AND EMPRESA = 1 AND MESANO = '082026'")).rows.at(0)[0]);
    // A base equal to the limit still earns the quota; one cent above it the quota is zero. The
    // expected value is chosen from the base really stored, so a change of the demo salary moves
    // the test from one branch to the other instead of breaking it.
    const Currency cota = base <= *Currency::fromVariant(par[0]) ? *Currency::fromVariant(par[1]) : Currency();
    // Code 995 is keyed with quantity 2 and value 0.00, and is stored under our 120 with a value
    // the pass works out: 2 x the quota. The value keyed is not what is stored unless the quota is
    // zero.
    LancaOutroSistema(con(), lancamento(5, 8, 2026, {{995, c("2"), c("0")}}));
    const auto m = itens(5, S("082026"));
    if (cota > Currency())
        EXPECT_EQ(m.at(S("120")), cota * 2);
    else
        EXPECT_EQ(m.at(S("120")), Currency());

    // A month created for an employee with dependants of the allowance: "120", quantity 1,
    // dependants x the quota of the base of salary and fixed items.
    LancaOutroSistema(con(), lancamento(1, 7, 2026, {}));
    const auto f = exec(S("SELECT DEPSF FROM FUNCIONARIOS WHERE CODIGO = 1 AND EMP = 1")).rows.at(0);
    // Without dependants the month would have no allowance to look at, so the demo data must keep
    // at least one for employee 1.
    ASSERT_GT(f[0].toInt(), 0);
    const auto r = exec(S("SELECT QUANT, VALOR FROM RDEGERAL WHERE MATFUN = 1 AND EMPRESA = 1 AND MESANO = '072026' AND CODRDE = '120'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(*Currency::fromVariant(r.rows[0][0]), c("1"));
    // Here the quantity stays 1 and the number of dependants goes into the value, unlike the keyed
    // 995 above, whose quantity is the dependants. The full quota is expected with no look at the
    // base, so employee 1 must stay within the limit.
    EXPECT_EQ(*Currency::fromVariant(r.rows[0][1]), *Currency::fromVariant(par[1]) * f[0].toInt());
}

TEST_F(LancarTest, TheConsoleShowsItsTabsAndKeysAMonthFromTheLancarTab)
{
    sessao().CodEmpresa = 1;
    sessao().NumTabParametros = 1;
    // Stands in for the message and question boxes: it records their texts and gives the answers
    // queued by answerConfirm. An answer has to be queued before the click that asks for it.
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    QStringList abas;
    for (int i = 0; i < tela.PageControl1->count(); ++i)
        abas << tela.PageControl1->tabText(i);
    // The texts are compared exactly, in order, down to the space at the end of "Importar ".
    EXPECT_EQ(abas, (QStringList{S("Diversas"), S("Lançar"), S("Zuzaz Geral"), S("E_Social"), S("Importar "),
                                 S("Conferência"), S("Zuzaz WEB"), S("Diversos"), S("Naturalidade IBGE"), S("SPDATA")}));
    QStringList sub;
    for (int i = 0; i < tela.PageControl2->count(); ++i)
        sub << tela.PageControl2->tabText(i);
    EXPECT_EQ(sub, (QStringList{S("Zuzaz"), S("Férias"), S("Rescisão"), S("Tabela Rde"), S("Afastamentos")}));
    // The index is the month less one, so October is 9 below. Two entries follow December for the
    // instalments of the 13th salary; the one at index 12 is checked by its text.
    EXPECT_EQ(tela.CBMes->count(), 14);
    EXPECT_EQ(tela.CBMes->itemText(12), S("Dec Parcela II"));
    EXPECT_GT(tela.SpinAno->maximum(), 2020);

    tela.CBMes->setCurrentIndex(9);  // Outubro
    tela.SpinAno->setValue(2026);
    tela.EdCodigo->setText(S("8"));
    tela.BitBtn20Click();
    EXPECT_EQ(tela.LbNome->text(), S("LUÍS FERNANDO COSTA"));
    tela.BtIncluirClick();
    // Column 0 takes the other system's code, 1 the quantity and 2 the value. Column 3 is filled
    // by the console when the code is set, here from 60 to our item 111, so it is compared without
    // having been written by the test.
    tela.GridOutro->setItem(0, 0, new QTableWidgetItem(S("60")));
    tela.GridOutro->setItem(0, 1, new QTableWidgetItem(S("1")));
    tela.GridOutro->setItem(0, 2, new QTableWidgetItem(S("1.234,56")));
    EXPECT_EQ(tela.GridOutro->item(0, 3)->text(), S("111-ADICIONAL NOTURNO"));
    prompts->answerConfirm(true);
    tela.BtLancarClick();
    // Asked because employee 8 has no October 2026 yet. The code map test below keys that same
    // month, so running it before this one would take the question away.
    ASSERT_EQ(prompts->questions(), QStringList{S("Funcionário não Localizado deseja incluir")});
    ASSERT_FALSE(prompts->messages().isEmpty());
    EXPECT_TRUE(prompts->messages().last().startsWith(S("Lançamento concluído."))) << prompts->messages().last().toStdString();
    EXPECT_EQ(itens(8, S("102026")).at(S("111")), c("1234.56"));
    // More than three rows means the grid was loaded again with the generated items next to the
    // keyed one. The entry grid, by contrast, is emptied once the pass is written.
    EXPECT_GT(tela.CDS_Rde->recordCount(), 3);
    EXPECT_EQ(tela.GridOutro->rowCount(), 0);

    // The pictures are saved only when this variable names a folder. The block comes after the
    // checks, so a normal run neither shows the window nor depends on it.
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.resize(1366, 740);
        tela.show();
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Lancar.png")));
        tela.PageControl1->setCurrentIndex(0);
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Diversas.png")));
    }
}

// On a 1366x768 screen (less the window's title and frame) the console fits, "Fechar"
// stays on the screen, no tab scrolls sideways (each is as wide as the window at most),
// and every button of every tab and sub-tab can be brought into view by scrolling up and
// down. The month boxes read as a clerk reads a month.
TEST_F(LancarTest, TheConsoleFits1366x768AndEveryTabsButtonsCanBeReached)
{
    sessao().CodEmpresa = 1;
    sessao().NivelUsuario = NivelSuporte;
    // Set before the console is built, since its month boxes are expected to open with this month;
    // the end of the test reads it back as "01/2027".
    sessao().MesAno = S("012027");
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    // 1,350 x 728 of usable area once 16 pixels of frame and 40 of title bar are taken off.
    const QSize tela1366(1366 - 16, 768 - 40);  // the window's frame and title bar
    // The larger of the two minimums in each dimension, which is the size below which Qt would not
    // let the window shrink. If either passed the target, the resize below would be held back and
    // every later measure taken on another size; the ASSERT on size() guards the same thing.
    const QSize minimo = tela.minimumSizeHint().expandedTo(tela.minimumSize());
    EXPECT_LE(minimo.width(), tela1366.width());
    EXPECT_LE(minimo.height(), tela1366.height());
    tela.resize(tela1366);
    tela.show();
    // Layouts settle in the event loop. Measured before it runs, the widgets would still have the
    // sizes they had before the window was shown.
    QApplication::processEvents();
    ASSERT_EQ(tela.size(), tela1366);
    // The widget's rectangle is carried to the window's coordinates and must lie wholly inside. A
    // button 80 wide at x = 1300 ends beyond the 1,350 of the window and is refused, even though
    // most of it shows.
    auto dentro = [&](QWidget *w) {
        const QRect r(w->mapTo(&tela, QPoint(0, 0)), w->size());
        return tela.rect().contains(r);
    };
    EXPECT_TRUE(dentro(tela.BtFechar));
    EXPECT_TRUE(tela.BtFechar->isVisible());
    EXPECT_EQ(tela.RolagemAbas->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // Buttons out of reach are gathered by tab and text and reported together at the end, so one
    // run names them all instead of stopping at the first.
    QStringList fora;
    int vistos = 0;
    auto confere = [&](QWidget *pagina, const QString &onde) {
        for (QPushButton *b : pagina->findChildren<QPushButton *>()) {
            // isVisibleTo asks whether the button would show if the window did, so it passes over
            // buttons hidden by the tab's state and also those on sub-tabs that are not the
            // current one.
            if (!b->isVisibleTo(&tela))
                continue;  // shown only in some state of the tab
            // Scrolled into view by each scrolling area it lies in, the innermost first;
            // none of them scrolls sideways, nor holds anything wider than itself.
            QList<QScrollArea *> areas;
            for (QWidget *w = b->parentWidget(); w && w != &tela; w = w->parentWidget())
                if (auto *a = qobject_cast<QScrollArea *>(w))
                    areas << a;
            // Working outwards matters: the inner area first brings the button into its own
            // viewport, and only then can the outer one bring that spot into view. In the opposite
            // order the inner scroll would move the button after the outer area had been placed.
            for (QScrollArea *a : areas)
                a->ensureWidgetVisible(b, 0, 0);
            QApplication::processEvents();
            ++vistos;
            // The least size catches a button squeezed by its layout to a sliver, which would lie
            // inside the window and still be of no use to a clerk.
            bool visivel = dentro(b) && b->width() >= 20 && b->height() >= 15;
            for (QScrollArea *a : areas) {
                // Being inside the window is not enough, since a scrolling area hides what falls
                // outside its viewport. The same check is therefore made against the viewport of
                // each area the button lies in.
                const QRect r(b->mapTo(a->viewport(), QPoint(0, 0)), b->size());
                visivel = visivel && a->viewport()->rect().contains(r)
                          && a->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                          && a->widget()->width() <= a->viewport()->width();
            }
            if (!visivel)
                fora << onde + S(" > ") + b->text();
        }
    };
    for (int i = 0; i < tela.PageControl1->count(); ++i) {
        tela.PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        QWidget *pagina = tela.PageControl1->widget(i);
        const QList<QTabWidget *> internas = pagina->findChildren<QTabWidget *>();
        // Every sub-tab is made current before it is checked, because the buttons of the others
        // count as hidden.
        for (QTabWidget *t : internas)
            for (int j = 0; j < t->count(); ++j) {
                t->setCurrentIndex(j);
                QApplication::processEvents();
                confere(t->widget(j), tela.PageControl1->tabText(i) + S(" > ") + t->tabText(j));
            }
        // Covers the buttons outside the sub-tabs. Those of the last sub-tab left open are visited
        // again, so they count twice in the total kept by vistos.
        confere(pagina, tela.PageControl1->tabText(i));
        // Nothing of the tab lies beyond the window's right edge.
        EXPECT_LE(tela.PageControl1->width(), tela.RolagemAbas->viewport()->width()) << tela.PageControl1->tabText(i).toStdString();
        // The width alone could fit because the tab was squeezed; its least width must fit as
        // well, or something on it would be cut off.
        EXPECT_LE(tela.PageControl1->minimumSizeHint().width(), tela.RolagemAbas->viewport()->width())
            << tela.PageControl1->tabText(i).toStdString();
        const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
        if (!pasta.isEmpty()) {
            // The top of the tab, and its foot when it scrolls.
            QList<QScrollArea *> areas = pagina->findChildren<QScrollArea *>();
            // This area holds the tabs from the outside, so a search among the children of the
            // page does not find it and it is added by hand.
            areas << tela.RolagemAbas;
            for (QScrollArea *a : areas)
                a->verticalScrollBar()->setValue(0);
            QApplication::processEvents();
            tela.grab().save(QDir(pasta).filePath(S("Rotinas-1366-%1.png").arg(i, 2, 10, QLatin1Char('0'))));
            bool rolou = false;
            // A second picture is taken only when some visible area really scrolled; otherwise it
            // would be a copy of the first. The name ends in "-pe", as in "Rotinas-1366-03-pe.png"
            // for the tab at index 3.
            for (QScrollArea *a : areas)
                if (a->isVisibleTo(&tela) && a->verticalScrollBar()->maximum() > 0) {
                    a->verticalScrollBar()->setValue(a->verticalScrollBar()->maximum());
                    rolou = true;
                }
            if (rolou) {
                QApplication::processEvents();
                tela.grab().save(QDir(pasta).filePath(S("Rotinas-1366-%1-pe.png").arg(i, 2, 10, QLatin1Char('0'))));
                for (QScrollArea *a : areas)
                    a->verticalScrollBar()->setValue(0);
            }
        }
    }
    // Guards the check itself: if the search found no buttons, the list of unreachable ones would
    // be empty and the test would pass having looked at nothing.
    EXPECT_GT(vistos, 80);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(S("\n")).toStdString();

    // The month boxes show the month as a clerk reads it and give the tables' form back.
    auto *mes = tela.findChild<QLineEdit *>(S("EdCorrMesAno"));
    ASSERT_NE(mes, nullptr);
    EXPECT_EQ(mes->text(), S("01/2027"));
    EXPECT_EQ(tela.findChild<QLineEdit *>(S("EdAbonoMes"))->text(), S("01/2027"));
    // Text set in the tables' form is shown at once with the slash, and mesAnoDoCampo takes the
    // slash out again. SQL on MESANO needs "112026", so the text of the box must not be used
    // directly.
    mes->setText(S("112026"));
    EXPECT_EQ(mes->text(), S("11/2026"));
    EXPECT_EQ(mesAnoDoCampo(mes), S("112026"));
}

TEST_F(LancarTest, DiversosProposesPeriodsAndReleasesThemOnlyWhenAllHaveEnjoyment)
{
    sessao().CodEmpresa = 1;
    sessao().NumTabParametros = 1;
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    tela.PageControl1->setCurrentWidget(tela.TabDiversos);
    ASSERT_TRUE(tela.CDS_FunFerias->active());
    // Moves the cursor to employee 7: the periods proposed and released below are for the current
    // row of this dataset.
    ASSERT_TRUE(tela.CDS_FunFerias->locate(S("CODIGO"), {7}));
    // The two buttons mark the two states of the tab: with no periods proposed one may generate,
    // and with periods waiting one may release. They swap after BtGerarClick and again after a
    // release that succeeds.
    EXPECT_TRUE(tela.BtGerar->isVisibleTo(&tela));
    EXPECT_FALSE(tela.BtLiberar->isVisibleTo(&tela));

    tela.EdAnos->setText(S("três"));
    tela.BtGerarClick();
    EXPECT_EQ(tela.GridPeriodos->rowCount(), 0);
    EXPECT_TRUE(prompts->messages().last().contains(S("não é um número inteiro"))) << prompts->messages().last().toStdString();

    // Three yearly periods follow from these dates: 01/03/2015 to 29/02/2016, 01/03/2016 to
    // 28/02/2017 and 01/03/2017 to 28/02/2018. The first ends on a leap day, which shows that each
    // later end is the eve of the next start and not the same day carried to another year.
    tela.DtIniAqu->setDate(QDate(2015, 3, 1));
    tela.DtFimAqu->setDate(QDate(2016, 2, 29));
    tela.EdAnos->setText(S("3"));
    tela.BtGerarClick();
    ASSERT_EQ(tela.GridPeriodos->rowCount(), 3);
    EXPECT_EQ(tela.GridPeriodos->item(2, 0)->text(), S("01/03/2017"));
    EXPECT_EQ(tela.GridPeriodos->item(2, 1)->text(), S("28/02/2018"));
    EXPECT_FALSE(tela.BtGerar->isVisibleTo(&tela));
    EXPECT_TRUE(tela.BtLiberar->isVisibleTo(&tela));
    // The start box has moved on by the three years generated, so a new proposal would continue
    // from where this one stopped.
    EXPECT_EQ(tela.DtIniAqu->date(), QDate(2018, 3, 1));

    const auto recibos = [&] {
        return exec(S("SELECT COUNT(*) FROM RECFER WHERE MATFUN = 7 AND EMPRESA = 1")).rows.at(0)[0].toInt();
    };
    const int antes = recibos();
    // The first and last rows get a start of enjoyment and the middle one is left blank, so a
    // check that looked only at the ends of the grid would let it through.
    tela.GridPeriodos->setItem(0, 2, new QTableWidgetItem(S("02/05/2016")));
    tela.GridPeriodos->setItem(2, 2, new QTableWidgetItem(S("01/04/2018")));
    tela.BtLiberarClick();
    EXPECT_TRUE(prompts->messages().last().startsWith(S("Defina todos os periodos de gozo"))) << prompts->messages().last().toStdString();
    EXPECT_EQ(recibos(), antes);
    // The refused release keeps the rows and the dates typed in them, so that filling in the
    // missing one below is enough to try again.
    EXPECT_EQ(tela.GridPeriodos->rowCount(), 3);

    tela.GridPeriodos->setItem(1, 2, new QTableWidgetItem(S("03/07/2017")));
    tela.BtLiberarClick();
    EXPECT_EQ(prompts->messages().last(), S("Lançamento concluído.\nRECFER: 3 linhas incluídas"));
    EXPECT_EQ(recibos(), antes + 3);
    EXPECT_EQ(tela.GridPeriodos->rowCount(), 0);
    EXPECT_TRUE(tela.BtGerar->isVisibleTo(&tela));
    EXPECT_FALSE(tela.BtLiberar->isVisibleTo(&tela));
    EXPECT_EQ(tela.CDS_Ferias->recordCount(), antes + 3);

    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.resize(1366, 740);
        tela.show();
        tela.EdAnos->setText(S("2"));
        // Periods are proposed again to fill the grid for the picture; they are not released, so
        // nothing reaches RECFER.
        tela.BtGerarClick();
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Diversos.png")));
    }
}

TEST_F(LancarTest, TheFeriasAndAfastamentosSubTabsKeyTheLoadedEmployee)
{
    sessao().CodEmpresa = 1;
    sessao().NumTabParametros = 1;
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    tela.CBMes->setCurrentIndex(1);  // Fevereiro
    tela.SpinAno->setValue(2026);
    tela.EdCodigo->setText(S("8"));
    tela.BitBtn20Click();
    ASSERT_TRUE(tela.CDS_RecFer->active());

    // A receipt before the month is keyed is refused; after it, written.
    tela.PageControl2->setCurrentWidget(tela.TabFerias);
    tela.DtFerIniG->setDate(QDate(2026, 2, 9));
    // Thirty days counted with both ends: 20 in February, from the 9th to the 28th, and 10 in
    // March.
    EXPECT_EQ(tela.DtFerFimG->date(), QDate(2026, 3, 10));
    const int antes = tela.CDS_RecFer->recordCount();
    tela.BtFerSalvarClick();
    EXPECT_TRUE(prompts->messages().last().contains(S("Funcionário não Localizado no mês"))) << prompts->messages().last().toStdString();
    EXPECT_EQ(tela.CDS_RecFer->recordCount(), antes);
    // Nothing was added to the entry grid, so this click only creates the month with its generated
    // items, after the question. That is enough for the receipt refused above to be accepted.
    prompts->answerConfirm(true);
    tela.BtLancarClick();
    tela.BtFerSalvarClick();
    EXPECT_EQ(prompts->messages().last(), S("Lançamento concluído.\nRECFER: 1 linha incluída"));
    EXPECT_EQ(tela.CDS_RecFer->recordCount(), antes + 1);

    // A leave without end, then deleted from the grid.
    tela.PageControl2->setCurrentWidget(tela.TabAfastamentos);
    const int oco = tela.CDS_Ocorrencias->recordCount();
    ASSERT_GT(tela.CBAfast->count(), 0);
    // Chosen by the leave's code, kept as the item's data, and not by its place in the list.
    // findData gives -1 for a code that is absent, which would leave the box with no choice.
    tela.CBAfast->setCurrentIndex(tela.CBAfast->findData(118));
    tela.DtAftIni->setDate(QDate(2031, 1, 10));
    tela.CkAftSemFim->setChecked(true);
    tela.BtAftIncluirClick();
    EXPECT_EQ(prompts->messages().last(), S("Lançamento concluído.\nOCORRENCIAS: 1 linha incluída"));
    ASSERT_EQ(tela.CDS_Ocorrencias->recordCount(), oco + 1);
    // Besides proving the row is there, this places the cursor on it: BtAftExcluirClick deletes
    // the current row of the grid. DATFIM must be null, because the box for a leave without end
    // was ticked.
    ASSERT_TRUE(tela.CDS_Ocorrencias->locate(S("CODIGO"), {118}));
    EXPECT_TRUE(tela.CDS_Ocorrencias->fieldByName(S("DATFIM")).isNull());
    prompts->answerConfirm(true);
    tela.BtAftExcluirClick();
    EXPECT_EQ(prompts->messages().last(), S("Lançamento concluído.\nOCORRENCIAS: 1 linha excluída"));
    EXPECT_EQ(tela.CDS_Ocorrencias->recordCount(), oco);

    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.resize(1366, 740);
        tela.show();
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Afastamentos.png")));
        tela.PageControl2->setCurrentWidget(tela.TabFerias);
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Ferias.png")));
    }
}

TEST_F(LancarTest, ZuzazGeralConfirmsAMonthWithTheChosenSectorAndCountsIt)
{
    sessao().CodEmpresa = 1;
    sessao().NumTabParametros = 1;
    sessao().CodUsuario = 1;
    sessao().NumTabSalarios = 1;
    for (int matfun : {1, 2})
        LancaOutroSistema(con(), lancamento(matfun, 1, 2027, {}));
    // Reads the sector from the header each time it is called, so the same lambda serves before
    // and after the confirmation. rows.at(0) throws if the month is not there.
    const auto setorDe = [&](int matfun) {
        return exec(S("SELECT CODSET FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = '012027'"), {matfun})
            .rows.at(0)[0].toString().trimmed();
    };
    const QString setor1 = setorDe(1);
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    tela.CBMes->setCurrentIndex(0);
    tela.SpinAno->setValue(2027);
    // A sector of the user's list neither employee is in.
    QStringList doUsuario;
    for (const db::Row &r : exec(S("SELECT CODIGO FROM SETUSU WHERE CODUSU = 1 AND EMPRESA = 1 AND IMPRIM = 0")).rows)
        doUsuario << r[0].toString().trimmed();
    int escolha = -1;
    // Starts at 1 to leave out the first entry of the box. The sector must differ from both
    // employees' own, or the change made by the confirmation could not be told from no change. The
    // local c hides the amount helper inside this loop.
    for (int i = 1; i < tela.CBSetor->count() && escolha < 0; ++i) {
        const QString c = tela.CBSetor->itemData(i).toString();
        if (c != setor1 && c != setorDe(2) && doUsuario.contains(c))
            escolha = i;
    }
    ASSERT_GT(escolha, 0);
    const QString setor = tela.CBSetor->itemData(escolha).toString();
    tela.CBSetor->setCurrentIndex(escolha);

    tela.PageControl1->setCurrentWidget(tela.TabGeral);
    tela.BtGeralCarregarClick();
    ASSERT_TRUE(tela.CDS_Geral->locate(S("MATFUN"), {2}));
    // The double click confirms the current row: the sector chosen in the box goes to the header,
    // and the status becomes 9.
    tela.DBGridGeralDblClick();
    EXPECT_EQ(setorDe(2), setor);
    EXPECT_EQ(exec(S("SELECT STATUS FROM FOLGERAL WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '012027'")).rows.at(0)[0].toInt(), 9);
    // Counts the items left in another sector. Zero shows that the item rows followed the header,
    // which a check on FOLGERAL alone would miss.
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM RDEGERAL WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '012027' AND CODSET <> ?"), {setor})
                  .rows.at(0)[0].toInt(),
              0);
    EXPECT_EQ(setorDe(1), setor1);

    // Two months were keyed but the total is one: after the refresh employee 1, who stayed in his
    // own sector, is not in the list. Employee 2, now at status 9, counts as released.
    tela.BtGeralAtualizarClick();
    EXPECT_EQ(tela.LbLiberados->text(), S("Liberados - 00001"));
    EXPECT_EQ(tela.LbALiberar->text(), S("A Liberar - 00000"));
    EXPECT_EQ(tela.LbTotal->text(), S("Total - 00001"));
    EXPECT_EQ(tela.CDS_Geral->recordCount(), 1);

    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.resize(1366, 740);
        tela.show();
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Geral.png")));
    }

    prompts->answerConfirm(true);
    // Deletes the current month, although it is at status 9, a state that refuses new items. The
    // number of RDEGERAL rows is left out of the expected text because it depends on the items
    // generated.
    tela.BtGeralExcluirClick();
    EXPECT_TRUE(prompts->messages().last().startsWith(S("Lançamento concluído.\nFOLGERAL: 1 linha excluída\nRDEGERAL: ")))
        << prompts->messages().last().toStdString();
    EXPECT_TRUE(exec(S("SELECT 1 FROM FOLGERAL WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '012027'")).rows.empty());
    EXPECT_TRUE(exec(S("SELECT 1 FROM RDEGERAL WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '012027'")).rows.empty());
}

} // namespace

TEST_F(LancarTest, TheOtherSystemsTerminationIsKeyedSummedAndReleasedInWholePasses)
{
    // Employee 6: no termination yet.
    auto resc = [&] {
        return exec(S("SELECT MESANO, SAIDA, CODAFT, STATUS, BRUTO, DESCTO, LIQUIDO FROM RESCISOES WHERE CODIGO = 6 AND EMPRESA = 1"));
    };
    auto itensRes = [&] {
        std::map<QString, Currency> m;
        for (const db::Row &r : exec(S("SELECT CODRDE, VALOR FROM RDERES WHERE CODIGO = 6 AND EMPRESA = 1")).rows)
            m[r[0].toString().trimmed()] = *Currency::fromVariant(r[1]);
        return m;
    };
    RescisaoOutroSistema r;
    r.empresa = 1;
    r.matFun = 6;
    r.itens = {{1, c("0"), c("1000")}, {901, c("0"), c("80")}};

    // Refused, nothing written: no exit date; a leave kind as the cause; a code the map lacks
    // after a good one.
    const auto semSaida = r;
    RescisaoOutroSistema causaErrada = r;
    causaErrada.saida = QDate(2026, 4, 20);
    causaErrada.causa = 115;
    RescisaoOutroSistema codigoErrado = r;
    codigoErrado.saida = QDate(2026, 4, 20);
    codigoErrado.causa = 2;
    codigoErrado.itens << ItemOutroSistema{777, c("0"), c("5")};
    const std::pair<RescisaoOutroSistema, const char *> recusas[] = {
        {semSaida, "Informe a data da saída"}, {causaErrada, "O motivo 115 não é uma rescisão"},
        {codigoErrado, "Codigo não localizado: 777"}};
    for (const auto &[k, texto] : recusas) {
        try {
            LancaRescisaoOutroSistema(con(), k);
            ADD_FAILURE() << texto;
        } catch (const RecusaLancamento &e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(texto))) << e.texto().toStdString();
        }
        // Checked after each refusal. In the last case the unknown code comes after two good
        // items, so those two must have been undone, or never written.
        EXPECT_TRUE(resc().rows.empty());
        EXPECT_TRUE(itensRes().empty());
    }

    r.saida = QDate(2026, 4, 20);
    r.causa = 2;
    EXPECT_EQ(LancaRescisaoOutroSistema(con(), r).mensagem(),
              S("Lançamento concluído.\nRDERES: 2 linhas incluídas\nRESCISOES: 1 linha incluída"));
    db::Row h = resc().rows.at(0);
    // The month of the termination comes from the exit date: 20/04/2026 gives "042026".
    EXPECT_EQ(h[0].toString(), S("042026"));
    EXPECT_EQ(h[2].toInt(), 2);
    EXPECT_EQ(h[3].toInt(), 0);
    // The header's totals are the items'.
    EXPECT_EQ(*Currency::fromVariant(h[4]), c("1000"));
    EXPECT_EQ(*Currency::fromVariant(h[5]), c("80"));
    EXPECT_EQ(*Currency::fromVariant(h[6]), c("920"));
    EXPECT_EQ(exec(S("SELECT INCINSS, INCFGTS FROM RDERES WHERE CODIGO = 6 AND EMPRESA = 1 AND CODRDE = '101'")).rows.at(0)[0].toString(),
              S("S"));

    // The same code again adds to the item; "Alterar" replaces; "Excluir" takes the item.
    RescisaoOutroSistema mais;
    mais.empresa = 1;
    mais.matFun = 6;
    mais.itens = {{1, c("0"), c("10")}};
    EXPECT_EQ(LancaRescisaoOutroSistema(con(), mais).mensagem(), S("Lançamento concluído.\nRDERES: 1 linha alterada"));
    // 1,000.00 + 10.00. The row is altered and not repeated, which is why the message speaks of
    // one line altered. Unlike this, an item keyed into a month that already has it is refused.
    EXPECT_EQ(itensRes().at(S("101")), c("1010"));
    // The value given replaces the 1,010.00; it is not added to it.
    AlteraItemRescisaoOutroSistema(con(), 1, 6, S("101"), c("10"));
    EXPECT_EQ(itensRes().at(S("101")), c("10"));
    EXPECT_EQ(AlteraItemRescisaoOutroSistema(con(), 1, 6, S("101"), c("10")).mensagem(),
              S("Lançamento concluído.\nO código 101 da rescisão do funcionário 6 (RDERES, empresa 1) já tem esse valor: nada a fazer."));
    EXPECT_EQ(itensRes().at(S("101")), c("10"));
    EXPECT_EQ(ExcluiItemRescisaoOutroSistema(con(), 1, 6, S("501")).mensagem(), S("Lançamento concluído.\nRDERES: 1 linha excluída"));
    EXPECT_EQ(itensRes().size(), 1u);
    // Read again because the earlier row is a copy. With 501 deleted and 101 at 10.00, the header
    // must show 10.00 of gross and 0.00 of discounts.
    h = resc().rows.at(0);
    EXPECT_EQ(*Currency::fromVariant(h[4]), c("10"));
    EXPECT_EQ(*Currency::fromVariant(h[5]), c("0"));

    // Released: the employee leaves with the cause and date; the termination is closed.
    EXPECT_EQ(LiberaRescisaoOutroSistema(con(), 1, 6).mensagem(),
              S("Lançamento concluído.\nFUNCIONARIOS: 1 linha alterada\nRESCISOES: 1 linha alterada"));
    const db::Row f = exec(S("SELECT CODAFT, DESLIG FROM FUNCIONARIOS WHERE CODIGO = 6 AND EMP = 1")).rows.at(0);
    EXPECT_EQ(f[0].toInt(), 2);
    EXPECT_EQ(f[1].toDate(), QDate(2026, 4, 20));
    EXPECT_EQ(resc().rows.at(0)[3].toInt(), 1);
    // Each step would be valid on an open termination, so status 1 is the reason for the refusal.
    // The item's value after the loop shows that neither the addition nor the deletion got
    // through.
    for (auto passo : std::initializer_list<std::function<void()>>{
             [&] { LancaRescisaoOutroSistema(con(), mais); }, [&] { LiberaRescisaoOutroSistema(con(), 1, 6); },
             [&] { ExcluiItemRescisaoOutroSistema(con(), 1, 6, S("101")); }}) {
        try {
            passo();
            ADD_FAILURE() << "a released termination accepted a change";
        } catch (const RecusaLancamento &e) {
            EXPECT_TRUE(e.texto().contains(S("Rescisão já foi liberada"))) << e.texto().toStdString();
        }
    }
    EXPECT_EQ(itensRes().at(S("101")), c("10"));
}

TEST_F(LancarTest, TheCodeMapIsKeptAndTheMonthsIncidenceRestampedFromTheCatalogue)
{
    // A CodigoOutro without a key asks for a new row; with chave filled it asks to change that
    // row, which is how the missing row and the unchanged one are tried below.
    CodigoOutro novo;
    novo.codOutro = 75;
    novo.descricao = S("PREMIO");
    novo.tipoRde = S("P");
    EXPECT_EQ(GravaCodigoOutro(con(), 1, novo).mensagem(), S("Lançamento concluído.\nRDE_OUTROS: 1 linha incluída"));
    // The key is given by the database on insertion, so it is read back by the other system's
    // code. The mapping, the second save and the deletion all go by it.
    const int chave = exec(S("SELECT CODIGO FROM RDE_OUTROS WHERE COD_OUTRO = 75 AND EMPRESA = 1")).rows.at(0)[0].toInt();
    // A code of another row, a row gone and an item our catalogue lacks are refused.
    CodigoOutro dup = novo;
    dup.codOutro = 50;
    CodigoOutro sumido = novo;
    sumido.chave = 987654;
    sumido.codOutro = 76;
    for (const auto &[passo, texto] : std::initializer_list<std::pair<std::function<void()>, const char *>>{
             {[&] { GravaCodigoOutro(con(), 1, dup); }, "O código 50 do outro sistema já está na tabela"},
             {[&] { GravaCodigoOutro(con(), 1, sumido); }, "não existe mais"},
             {[&] { MapeiaCodigoOutro(con(), 1, chave, S("999")); }, "Codigo não localizado em nossa tabela: 999"}}) {
        try {
            passo();
            ADD_FAILURE() << texto;
        } catch (const RecusaLancamento &e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(texto))) << e.texto().toStdString();
        }
    }
    // The mapping takes the description along with the code: NOSSADESC, read below, comes from our
    // catalogue and not from the "PREMIO" typed.
    EXPECT_EQ(MapeiaCodigoOutro(con(), 1, chave, S("104")).mensagem(), S("Lançamento concluído.\nRDE_OUTROS: 1 linha alterada"));
    // Mapped again to the same item, or saved again as it is: nothing to do.
    EXPECT_EQ(MapeiaCodigoOutro(con(), 1, chave, S("104")).mensagem(),
              S("Lançamento concluído.\nA linha %1 da tabela de códigos do outro sistema (RDE_OUTROS) já leva ao código 104: "
                "nada a fazer.").arg(chave));
    CodigoOutro igual = novo;
    igual.chave = chave;
    EXPECT_EQ(GravaCodigoOutro(con(), 1, igual).mensagem(),
              S("Lançamento concluído.\nA linha do código 75 do outro sistema (RDE_OUTROS) já tem esses dados: nada a fazer."));
    const db::Row m = exec(S("SELECT NOSSOCOD, NOSSADESC FROM RDE_OUTROS WHERE CODIGO = ?"), {chave}).rows.at(0);
    EXPECT_EQ(m[0].toString().trimmed(), S("104"));
    EXPECT_EQ(m[1].toString().trimmed(), S("GRATIFICAÇÃO DE FUNÇÃO"));
    EXPECT_FALSE(CodigoOutroCompartilhado(con(), chave));

    // The mapped code keys a month; its incidence, spoiled, is restamped from the catalogue
    // and the header's bases follow. Another month of the company is left alone.
    LancaOutroSistema(con(), lancamento(8, 10, 2026, {{75, c("1"), c("300")}}));
    LancaOutroSistema(con(), lancamento(8, 11, 2026, {}));
    auto bases = [&](const char *mes) {
        const db::Row h = exec(S("SELECT BASINSS, BASFGTS, BASIRRF FROM FOLGERAL WHERE MATFUN = 8 AND EMPRESA = 1 AND MESANO = ?"),
                               {QString::fromLatin1(mes)})
                              .rows.at(0);
        return std::vector<Currency>{*Currency::fromVariant(h[0]), *Currency::fromVariant(h[1]), *Currency::fromVariant(h[2])};
    };
    // The right bases are kept before the flags are spoiled, to compare with after the restamp.
    const auto certas = bases("102026");
    exec(S("UPDATE RDEGERAL SET INCINSS = 'N', INCFGTS = 'N', INCIRRF = 'N' WHERE MATFUN = 8 AND EMPRESA = 1 "
           "AND MESANO IN ('102026', '112026') AND CODRDE IN ('101', '104')"));
    // Taken after the flags were spoiled: the header's bases had already fallen with the plain
    // UPDATE of the items, as the next line shows for October. November must keep this lowered
    // value, since only October is restamped.
    const auto novembro = bases("112026");
    EXPECT_LT(bases("102026")[0], certas[0]);
    EXPECT_EQ(RecarimbaIncidencias(con(), 1, S("102026")).mensagem(),
              S("Lançamento concluído.\nFOLGERAL: 1 linha alterada\nRDEGERAL: 2 linhas alteradas"));
    EXPECT_EQ(bases("102026"), certas);
    EXPECT_EQ(bases("112026"), novembro);
    QStringList perguntas;
    // The question is passed in as a function. With no row to change it is not called, which the
    // empty list of questions proves, and the pass ends with its message instead of a refusal.
    EXPECT_EQ(RecarimbaIncidencias(con(), 1, S("102026"), [&](const QString &t) { perguntas << t; return true; }).mensagem(),
              S("Lançamento concluído.\nAs incidências dos lançamentos de 10/2026 da empresa 1 (RDEGERAL) já estão de acordo com "
                "a tabela de proventos e descontos: nada a fazer."));
    EXPECT_TRUE(perguntas.isEmpty()) << "nothing to do: nothing asked";
    // The question names the table, the company, the month and the counts; a no writes nothing.
    exec(S("UPDATE RDEGERAL SET INCINSS = 'N' WHERE MATFUN = 8 AND EMPRESA = 1 AND MESANO = '112026' AND CODRDE = '101'"));
    // Answering no takes the same way out as any refusal, an exception, so the caller cannot
    // mistake it for a pass that ended well.
    EXPECT_THROW(RecarimbaIncidencias(con(), 1, S("112026"), [&](const QString &t) { perguntas << t; return false; }),
                 RecusaLancamento);
    // One entry of one employee, though employee 3 also has a 101 in November: only rows whose
    // flags differ from the catalogue are counted.
    EXPECT_EQ(perguntas, QStringList{S("Atualizar: 1 lançamento(s) de 11/2026 da empresa 1 (RDEGERAL), de 1 funcionário(s), terão "
                                       "as incidências de INSS, IRRF e FGTS refeitas pela tabela de proventos e descontos. Confirma?")});
    EXPECT_EQ(bases("112026"), novembro);

    EXPECT_EQ(ExcluiCodigoOutro(con(), chave).mensagem(), S("Lançamento concluído.\nRDE_OUTROS: 1 linha excluída"));
    EXPECT_TRUE(exec(S("SELECT 1 FROM RDE_OUTROS WHERE CODIGO = ?"), {chave}).rows.empty());
}

TEST_F(LancarTest, TheRescisaoAndTabelaRdeSubTabsWorkOnTheLoadedEmployee)
{
    sessao().CodEmpresa = 1;
    sessao().NumTabParametros = 1;
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    tela.CBMes->setCurrentIndex(4);  // Maio
    tela.SpinAno->setValue(2026);
    tela.EdCodigo->setText(S("7"));
    tela.BitBtn20Click();

    // No termination: the exit and cause are asked; the keyed lines make it.
    tela.PageControl2->setCurrentWidget(tela.TabRescisao);
    // The window was never shown, so isVisible() would be false for every widget. isHidden() tells
    // whether this group was itself hidden, which is what the console switches.
    ASSERT_FALSE(tela.GbResManutencao->isHidden());
    // The exit proposed is the last day of the month chosen above: May 2026 gives the 31st.
    EXPECT_EQ(tela.DtResSaida->date(), QDate(2026, 5, 31));
    tela.CBResMotivo->setCurrentIndex(tela.CBResMotivo->findData(4));
    tela.BtResIncluir->click();
    // This grid has no quantity: column 0 is the other system's code, 1 the value, and 2 is filled
    // by the console with our item.
    tela.GridRes->setItem(0, 0, new QTableWidgetItem(S("1")));
    tela.GridRes->setItem(0, 1, new QTableWidgetItem(S("1.234,56")));
    EXPECT_EQ(tela.GridRes->item(0, 2)->text(), S("101-SALÁRIO BASE"));
    tela.BtResLancarClick();
    EXPECT_EQ(prompts->messages().last(), S("Lançamento concluído.\nRDERES: 1 linha incluída\nRESCISOES: 1 linha incluída"));
    EXPECT_TRUE(tela.GbResManutencao->isHidden());
    ASSERT_EQ(tela.CDS_RdeRes->recordCount(), 1);
    EXPECT_EQ(tela.CDS_RdeRes->fieldByName(S("VALOR")).asCurrency(), c("1234.56"));
    EXPECT_TRUE(tela.LbResTotais->text().contains(S("Bruto 1.234,56"))) << tela.LbResTotais->text().toStdString();
    tela.EdResValor->setText(S("1.000,00"));
    tela.BtResAlterarClick();
    EXPECT_EQ(tela.CDS_RdeRes->fieldByName(S("VALOR")).asCurrency(), c("1000"));

    // The code map: a new code, paired by a double click with our current item.
    tela.PageControl2->setCurrentWidget(tela.TabTabelaRde);
    ASSERT_TRUE(tela.CDS_RdeOut->active());
    const int antes = tela.CDS_RdeOut->recordCount();
    tela.BtOutIncluir->click();
    EXPECT_TRUE(tela.BtOutSalvar->isVisibleTo(&tela));
    tela.EdOutCodigo->setText(S("81"));
    tela.EdOutDescricao->setText(S("AJUDA DE CUSTO"));
    tela.BtOutSalvarClick();
    EXPECT_EQ(prompts->messages().last(), S("Lançamento concluído.\nRDE_OUTROS: 1 linha incluída"));
    ASSERT_EQ(tela.CDS_RdeOut->recordCount(), antes + 1);
    // After the save the cursor is on the new row. The double click depends on it, as it pairs the
    // current row of the map with the current row of our catalogue, placed on 103 below.
    ASSERT_EQ(tela.CDS_RdeOut->fieldByName(S("COD_OUTRO")).asInteger(), 81);
    ASSERT_TRUE(tela.CDS_TabRdeNossa->locate(S("CODIGO"), {S("103")}));
    tela.DBGridRdeOutDblClick();
    // Located again before reading, so that the check does not depend on where the double click
    // left the cursor.
    ASSERT_TRUE(tela.CDS_RdeOut->locate(S("COD_OUTRO"), {81}));
    EXPECT_EQ(tela.CDS_RdeOut->fieldByName(S("NOSSOCOD")).asString().trimmed(), S("103"));

    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.resize(1366, 740);
        tela.show();
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-TabelaRde.png")));
        tela.PageControl2->setCurrentWidget(tela.TabRescisao);
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Rescisao.png")));
        tela.PageControl2->setCurrentWidget(tela.TabZuzaz);
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Zuzaz.png")));
    }
}

TEST_F(LancarTest, ConferenciaCountsTheNetDifferencesAndItsListSumsTheRowsItShows)
{
    sessao().CodEmpresa = 1;
    sessao().NumTabParametros = 1;
    sessao().CodUsuario = 1;
    sessao().NumTabSalarios = 1;
    for (int matfun : {1, 2, 4})
        LancaOutroSistema(con(), lancamento(matfun, 2, 2027, {}));
    // The other system's net: equal for all but employee 2, 10.00 below ours.
    exec(S("UPDATE FOLGERAL SET LIQUIDOCOMP = LIQUIDO, BRUTOCOMP = 0 WHERE EMPRESA = 1 AND MESANO = '022027'"));
    exec(S("UPDATE FOLGERAL SET LIQUIDOCOMP = LIQUIDO - 10, BRUTOCOMP = 10 WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '022027'"));

    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    tela.PageControl1->setCurrentWidget(tela.TabConferencia);
    // Printing with nothing loaded must end in a message, before any form is opened.
    tela.ImprimeLiqFol();
    EXPECT_EQ(prompts->messages().last(), S("Clique em Processar para carregar a folha do mês antes de imprimir."));
    tela.CBConfMes->setCurrentIndex(1);
    tela.SpinConfAno->setValue(2027);
    tela.BtConfProcessarClick();
    const int linhas = tela.CDS_Conf->recordCount();
    ASSERT_GE(linhas, 2);  // employees 1 and 2 are in the user's sectors
    // The number of rows is padded to four digits: two rows give "0002 Funcionários na Zuzaz..:
    // 00001 Com diferença".
    EXPECT_EQ(tela.LbConfResumo->text(), S("%1 Funcionários na Zuzaz..: 00001 Com diferença").arg(linhas, 4, 10, QLatin1Char('0')));
    // Moving to employee 2 is what loads his items into the second dataset, whose count is then
    // compared with the table.
    ASSERT_TRUE(tela.CDS_Conf->locate(S("MATFUN"), {2}));
    ASSERT_TRUE(tela.CDS_ConfItens->active());
    EXPECT_EQ(tela.CDS_ConfItens->recordCount(),
              exec(S("SELECT COUNT(*) FROM RDEGERAL WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '022027'")).rows.at(0)[0].toInt());
    EXPECT_TRUE(tela.LbConfBases->text().contains(tela.CDS_Conf->fieldByName(S("BASINSS")).asCurrency().toBrazilian()));

    // The list: one line per row shown, and both total lines sum those rows.
    Currency liq, comp, dif;
    // The expected totals are summed from the rows on the screen and not from the table, since
    // employees outside the user's sectors are in the table but not in the list.
    for (tela.CDS_Conf->first(); !tela.CDS_Conf->eof(); tela.CDS_Conf->next()) {
        liq += tela.CDS_Conf->fieldByName(S("LIQUIDO")).asCurrency();
        comp += tela.CDS_Conf->fieldByName(S("LIQUIDOCOMP")).asCurrency();
        dif += tela.CDS_Conf->fieldByName(S("BRUTOCOMP")).asCurrency();
    }
    tela.ImprimeLiqFol();
    ASSERT_EQ(prompts->modalForms().size(), 1);
    // The form opened by the console was only recorded by the prompter, so a second one is built
    // over the same dataset to prepare the pages and read their texts. Its month caption is set by
    // hand here.
    TFR_PrintLiqFol form(tela.CDS_Conf, nullptr);
    form.RLLabel2->setCaption(S("FUNCIONÁRIOS COM DIF MÊS - Fevereiro / 2027"));
    const report::PreparedReport pag = form.RLReport1->prepare();
    ASSERT_EQ(pag.pageCount(), 1) << pag.dump().toStdString();
    const QStringList t = pag.pageTexts(1);
    const std::string tudo = t.join(u'|').toStdString();
    for (const QString &texto : {S("RELATÓRIO GERAL ALFABETICO "), S("FUNCIONÁRIOS COM DIF MÊS - Fevereiro / 2027"), S("TOLV"),
                                 S("SPDATA"), S("DIFERENÇA"), S("10,00")})
        EXPECT_TRUE(t.contains(texto)) << texto.toStdString() << " in " << tudo;
    const QStringList detalhe = pag.bandTexts(1, report::btDetail);
    for (tela.CDS_Conf->first(); !tela.CDS_Conf->eof(); tela.CDS_Conf->next())
        EXPECT_EQ(detalhe.count(tela.CDS_Conf->fieldByName(S("NOME")).asString().trimmed()), 1) << tudo;
    const QStringList totais = pag.bandTexts(1, report::btSummary);
    // With these rows the sector's total and the general total are equal, so the same three
    // amounts are expected twice, in the order they are printed.
    EXPECT_EQ(totais, (QStringList{S("TOTAIS DESTE SETOR"), liq.toBrazilian(), comp.toBrazilian(), dif.toBrazilian(), S("TOTAL GERAL"),
                                   liq.toBrazilian(), comp.toBrazilian(), dif.toBrazilian()}));

    // The test table is gone from the client's database, and its button with it.
    EXPECT_FALSE(TabelaExiste(con(), S("TBTESTE")));
    EXPECT_EQ(tela.findChild<QPushButton *>(S("BtCriarTabela")), nullptr);

    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        form.RLReport1->saveToFile(QDir(pasta).filePath(S("Rotinas-LiqFol.pdf")));
        report::renderPage(pag.pages[0], 110).save(QDir(pasta).filePath(S("Rotinas-LiqFol.png")));
        tela.resize(1366, 740);
        tela.show();
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Conferencia.png")));
    }
}

TEST_F(LancarTest, DiversasRunsItsPassesForSupportAloneAskingFirst)
{
    sessao().CodEmpresa = 1;
    sessao().NivelUsuario = 5;
    {
        test::ScopedPrompter prompts;
        TFR_Rotinas tela(&con());
        EXPECT_FALSE(tela.BitBtn41->isEnabled());
        EXPECT_EQ(tela.LbDiversas->text(), S("Somente o nível de suporte executa estas rotinas."));
        // The handler is called directly, past the disabled button, to show that it checks the
        // level itself. No question means it stopped before proposing anything.
        tela.BitBtn41Click();
        EXPECT_TRUE(prompts->questions().isEmpty());
    }
    sessao().NivelUsuario = 9;
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    ASSERT_TRUE(tela.BitBtn41->isEnabled());
    // There is one button for each entry of CorrecoesColunas(), in the same order, so the index of
    // the entry is what CorrigeColunaClick takes. The loops below look an entry up by its
    // enumerator, so a new fix in the list does not shift them.
    ASSERT_EQ(tela.BotoesCorrecao.size(), CorrecoesColunas().size());
    EXPECT_EQ(tela.BotoesCorrecao.size(), 24);
    // A fix that names an employee reads him from the box above the buttons.
    for (int i = 0; i < CorrecoesColunas().size(); ++i)
        if (CorrecoesColunas()[i].correcao == CorrecaoColuna::BrutoDezembro) {
            tela.EdCorrFuncionario->clear();
            tela.CorrigeColunaClick(i);
            EXPECT_EQ(tela.LbDiversas->text(), S("Bruto: informe o funcionário; nada foi gravado."));
            tela.EdCorrFuncionario->setText(S("99999"));
            tela.CorrigeColunaClick(i);
            EXPECT_EQ(tela.LbDiversas->text(), S("Funcionário 99999 não cadastrado na empresa 1."));
        }
    // Both bad employee numbers were refused before the question, so the clerk is not asked to
    // confirm something that cannot run.
    EXPECT_TRUE(prompts->questions().isEmpty());
    const int antes = exec(S("SELECT COUNT(*) FROM FERIAS_TABELA")).rows.at(0)[0].toInt();
    prompts->answerConfirm(false);
    tela.BitBtn41Click();
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM FERIAS_TABELA")).rows.at(0)[0].toInt(), antes);
    EXPECT_EQ(tela.LbDiversas->text(), S("Operação cancelada; nada foi gravado."));
    prompts->answerConfirm(true);
    tela.BitBtn41Click();
    // One question for the pass answered no and one for the pass answered yes. The text names the
    // 58 rows and the table, so the clerk knows the size of the change before accepting it.
    ASSERT_EQ(prompts->questions().size(), 2);
    EXPECT_TRUE(prompts->questions().last().startsWith(S("Gerar Tab  Férias: 58 linhas incluídas na tabela FERIAS_TABELA")));
    EXPECT_EQ(tela.LbDiversas->text(), S("Gerar Tab  Férias: concluído.\nFERIAS_TABELA: 58 linhas incluídas"));
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM FERIAS_TABELA")).rows.at(0)[0].toInt(), antes + 58);
    // Run twice: nothing to do, said without a question.
    tela.BitBtn41Click();
    EXPECT_EQ(prompts->questions().size(), 2);
    EXPECT_EQ(tela.LbDiversas->text(), S("Gerar Tab  Férias: concluído.\nA tabela FERIAS_TABELA já tem as 58 faixas: nada a fazer."));
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM FERIAS_TABELA")).rows.at(0)[0].toInt(), antes + 58);

    // A column fix through its button, twice: the second says what it found, naming company and table.
    const QString nomes = S("SELECT LIST(NOME, '|') FROM FUNCIONARIOS WHERE EMP = 1");
    for (int i = 0; i < CorrecoesColunas().size(); ++i)
        if (CorrecoesColunas()[i].correcao == CorrecaoColuna::NomesAnonimos) {
            prompts->answerConfirm(true);
            tela.CorrigeColunaClick(i);
            // The third question of this test. The second click must leave the count at three,
            // since no row is left to change. Whatever the first click altered stays altered in
            // the shared database for the tests that run later.
            ASSERT_EQ(prompts->questions().size(), 3);
            EXPECT_TRUE(tela.LbDiversas->text().startsWith(S("Abrir Cad Func: concluído.\nFUNCIONARIOS: "))) << tela.LbDiversas->text().toStdString();
            const QString depois = exec(nomes).rows.at(0)[0].toString();
            tela.CorrigeColunaClick(i);
            EXPECT_EQ(prompts->questions().size(), 3);
            EXPECT_EQ(tela.LbDiversas->text(),
                      S("Abrir Cad Func: concluído.\nNa empresa 1 nenhuma linha de FUNCIONARIOS precisa mudar: nada a fazer."));
            EXPECT_EQ(exec(nomes).rows.at(0)[0].toString(), depois);
        }

    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.resize(1366, 740);
        tela.show();
        tela.PageControl1->setCurrentWidget(tela.TabDiversas);
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Diversas-Suporte.png")));
    }
}

namespace {

// "cc cOMPARA" asks the report subsystem's comparison slip by name for the month being
// calculated and the employee chosen (0: all).
TEST_F(LancarTest, CcComparaPrintsTheMonthsComparisonByName)
{
    sessao().CodEmpresa = 1;
    sessao().NivelUsuario = 9;
    sessao().MesAno = S("122026");
    QVariantMap recebido;
    registerAction(S("TFR_PrintCC_Compara"), [&](QWidget *, const QVariantMap &a) -> QVariant {
        recebido = a;
        return 1;
    });
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    tela.SpinEdit144->setValue(5);
    tela.BitBtn144->click();
    unregisterAction(S("TFR_PrintCC_Compara"));
    EXPECT_EQ(recebido.value(S("MesAno")).toString(), S("122026"));
    EXPECT_EQ(recebido.value(S("MATFUN")).toInt(), 5);
    // The month goes twice: in the tables' form for the query, "122026", and already written out
    // for the heading of the slip.
    EXPECT_EQ(recebido.value(S("Referencia")).toString(), QString::fromUtf8("Mês/Ano...: 12/2026"));
}

} // namespace

namespace {

// The fields are filled by position, starting with company 1, so this must change if the order in
// ItemMesOutroSistema changes.
ItemMesOutroSistema itemMes(int matfun, const char *mesAno, const char *cod)
{
    return ItemMesOutroSistema{1, matfun, QString::fromLatin1(mesAno), QString::fromLatin1(cod), 0};
}

TEST_F(LancarTest, AKeyedItemIsAlteredSummedSavedAgainAndDeletedInWholePasses)
{
    // Employee 2, March 2026 (5 Sundays, no holiday, 26 working days): item 110 with weekly
    // rest (reflex 119) and item 111 without.
    semMes(2, S("032026"));
    LancaOutroSistema(con(), lancamento(2, 3, 2026, {{50, c("10"), c("100")}, {60, c("1"), c("50")}}));
    auto bruto = [&] { return *Currency::fromVariant(cabecalho(2, S("032026"))[3]); };
    const Currency brutoInicial = bruto();

    // "Somar" = "Sim": 50.00 + 30.00; "Não": the value typed replaces it.
    EXPECT_EQ(AlteraItemMesOutroSistema(con(), {itemMes(2, "032026", "111"), c("1"), c("30"), true}).mensagem(),
              S("Lançamento concluído.\nRDEGERAL: 1 linha alterada"));
    EXPECT_EQ(itens(2, S("032026")).at(S("111")), c("80"));
    AlteraItemMesOutroSistema(con(), {itemMes(2, "032026", "111"), c("1"), c("30"), false});
    EXPECT_EQ(itens(2, S("032026")).at(S("111")), c("30"));
    // The item went from 50.00 to 80.00 and then to 30.00, so the gross ends 20.00 below where it
    // started. The header follows the item although the message counts only the RDEGERAL row.
    EXPECT_EQ(bruto(), brutoInicial - c("20"));
    // The same values again ("Não"): nothing to do, said so.
    EXPECT_EQ(AlteraItemMesOutroSistema(con(), {itemMes(2, "032026", "111"), c("1"), c("30"), false}).mensagem(),
              S("Lançamento concluído.\nO código 111 do funcionário 2, mês 03/2026 (RDEGERAL, empresa 1) já tem essa quantidade "
                "e esse valor: nada a fazer."));
    EXPECT_EQ(itens(2, S("032026")).at(S("111")), c("30"));
    EXPECT_EQ(bruto(), brutoInicial - c("20"));

    // An item with weekly rest moves its reflex with it: 100.00 -> 30.00 gives 5 x 30 / 26.
    EXPECT_EQ(AlteraItemMesOutroSistema(con(), {itemMes(2, "032026", "110"), c("3"), c("30"), false}).mensagem(),
              S("Lançamento concluído.\nRDEGERAL: 2 linhas alteradas"));
    EXPECT_EQ(itens(2, S("032026")).at(S("110")), c("30"));
    // 5 x 30.00 / 26 = 5.769, stored as 5.77. The two lines altered in the message are the item
    // and this reflex.
    EXPECT_EQ(itens(2, S("032026")).at(S("119")), c("5.77"));
    EXPECT_EQ(*Currency::fromVariant(
                  exec(S("SELECT QUANT FROM RDEGERAL WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '032026' AND CODRDE = '110'"))
                      .rows.at(0)[0]),
              c("3"));

    // "Atualiza" saves the item again: the header's totals are computed once more.
    exec(S("UPDATE FOLGERAL SET BRUTO = 0 WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '032026'"));
    EXPECT_EQ(AtualizaItemMesOutroSistema(con(), itemMes(2, "032026", "111")).mensagem(),
              S("Lançamento concluído.\nRDEGERAL: 1 linha alterada"));
    const Currency brutoAtual = bruto();
    EXPECT_GT(brutoAtual, Currency());
    // Saved again with the totals right: nothing changed, said so.
    EXPECT_EQ(AtualizaItemMesOutroSistema(con(), itemMes(2, "032026", "111")).mensagem(),
              S("Lançamento concluído.\nOs totais do funcionário 2, mês 03/2026 (FOLGERAL, empresa 1) já estavam de acordo com o "
                "código 111: nada a fazer."));
    EXPECT_EQ(bruto(), brutoAtual);

    // "Excluir": the item goes, the totals follow.
    EXPECT_EQ(ExcluiItemMesOutroSistema(con(), itemMes(2, "032026", "111")).mensagem(),
              S("Lançamento concluído.\nRDEGERAL: 1 linha excluída"));
    EXPECT_FALSE(itens(2, S("032026")).count(S("111")));
    EXPECT_EQ(bruto(), brutoAtual - c("30"));

    // Refusals name the employee and month and write nothing: an item not in the month, a
    // month not keyed, a checked month, a reflex that cannot be computed (no calendar).
    LancaOutroSistema(con(), lancamento(4, 6, 2026, {}));
    // Left at status 9 for good. The refusal test above needs this month open to reach its
    // "already keyed" case, so it has to run earlier.
    exec(S("UPDATE FOLGERAL SET STATUS = 9 WHERE MATFUN = 4 AND EMPRESA = 1 AND MESANO = '062026'"));
    // Without the calendar the Sundays and working days cannot be counted, so a weekly rest reflex
    // for March 2026 fails from here on. Later tests that key this month must keep to items
    // without reflex, as the Zuzaz page test does with code 60.
    exec(S("DELETE FROM CALENDARIO WHERE MESANO = '032026' AND EMPRESA = 1"));
    struct Caso {
        const char *nome;
        std::function<void()> passo;
        const char *texto;
    };
    // Item 111 was deleted just above, so it serves as the missing one. The last case matters most
    // for the undoing: the new 70.00 reaches item 110 before the reflex fails, and the comparison
    // of the tables shows it taken back.
    const Caso casos[] = {
        {"an item not in the month", [&] { ExcluiItemMesOutroSistema(con(), itemMes(2, "032026", "111")); },
         "O código 111 não está lançado no funcionário 2, mês 03/2026"},
        {"a month not keyed", [&] { AtualizaItemMesOutroSistema(con(), itemMes(2, "042026", "101")); },
         "Funcionário não Localizado no mês (funcionário 2, mês 04/2026)"},
        {"a checked month", [&] { AlteraItemMesOutroSistema(con(), {itemMes(4, "062026", "101"), c("30"), c("1"), false}); },
         "está conferido (status 9) e não aceita lançamentos (funcionário 4, mês 06/2026)"},
        {"a reflex without calendar, after the item's own row",
         [&] { AlteraItemMesOutroSistema(con(), {itemMes(2, "032026", "110"), c("1"), c("70"), false}); },
         "O calendário do mês 032026 da empresa não está cadastrado"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QStringList antes = retrato();
        try {
            k.passo();
            ADD_FAILURE() << "not refused";
        } catch (const RecusaLancamento &e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(k.texto))) << e.texto().toStdString();
        }
        EXPECT_EQ(retrato(), antes);
    }
}

TEST_F(LancarTest, TheEmployeeGroupAddsAnEmployeeAndChangesHisLeaveInWholePasses)
{
    // Runs a step that must be refused and checks a fragment of the message. It does not look at
    // the tables, so the tests that nothing was written are made by the caller.
    auto refusa = [](const std::function<void()> &passo, const char *texto) {
        try {
            passo();
            ADD_FAILURE() << texto;
        } catch (const RecusaLancamento &e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(texto))) << e.texto().toStdString();
        }
    };
    FuncionarioOutroSistema f;
    f.empresa = 1;
    f.tabSalarios = 1;
    f.codigo = 8;
    f.nome = S("MARIA DA SILVA");
    f.admissao = QDate(2026, 2, 1);
    refusa([&] { IncluiFuncionarioOutroSistema(con(), f); }, "Codigo Já Cadastrado: 8 na empresa 1");
    // Code 8 belongs to a demo employee; 640 is free. The wrong copies below are made from this
    // valid record, each with one field spoiled, so the refusal can come only from that field.
    f.codigo = 640;
    FuncionarioOutroSistema semNome = f;
    semNome.nome = S("  ");
    refusa([&] { IncluiFuncionarioOutroSistema(con(), semNome); }, "Informe o nome do funcionário 640");
    FuncionarioOutroSistema cpfErrado = f;
    // The nine digits 123456789 call for the check digits 09, so a number ending in 00 is invalid.
    cpfErrado.cpf = S("12345678900");
    refusa([&] { IncluiFuncionarioOutroSistema(con(), cpfErrado); }, "CPF 12345678900 do funcionário 640 inválido");
    FuncionarioOutroSistema setorErrado = f;
    setorErrado.setor = S("XYZ");
    refusa([&] { IncluiFuncionarioOutroSistema(con(), setorErrado); }, "O setor XYZ do funcionário 640 não existe");
    EXPECT_TRUE(exec(S("SELECT 1 FROM FUNCIONARIOS WHERE CODIGO = 640")).rows.empty());

    f.cpf = S("529982247") + CalculaDigitosCPF(S("529982247"));
    EXPECT_EQ(IncluiFuncionarioOutroSistema(con(), f).mensagem(), S("Lançamento concluído.\nFUNCIONARIOS: 1 linha incluída"));
    const db::Row novo = exec(S("SELECT CARTAO, NOME, ADMISSAO, CPF FROM FUNCIONARIOS WHERE CODIGO = 640 AND EMP = 1")).rows.at(0);
    // No card number was given, and the employee's code was stored in its place.
    EXPECT_EQ(novo[0].toInt(), 640);
    EXPECT_EQ(novo[1].toString(), S("MARIA DA SILVA"));
    EXPECT_EQ(novo[2].toDate(), QDate(2026, 2, 1));

    // The leave and exit: the employee and the keyed month's header in one pass.
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, STATUS) VALUES (640, 1, '062026', 2)"));
    refusa([&] { AlteraSituacaoFuncionarioOutroSistema(con(), 1, 640, S("062026"), 4242, QDate()); },
           "O afastamento 4242 não existe na tabela de ocorrências (funcionário 640, mês 06/2026)");
    // One day before the admission of 01/02/2026. An exit earlier than the admission is refused
    // before either table is touched.
    refusa([&] { AlteraSituacaoFuncionarioOutroSistema(con(), 1, 640, S("062026"), 2, QDate(2026, 1, 31)); },
           "A data de desligamento 31/01/2026 é anterior à admissão 01/02/2026");
    EXPECT_EQ(AlteraSituacaoFuncionarioOutroSistema(con(), 1, 640, S("062026"), 2, QDate(2026, 6, 30)).mensagem(),
              S("Lançamento concluído.\nFOLGERAL: 1 linha alterada\nFUNCIONARIOS: 1 linha alterada"));
    const db::Row saiu = exec(S("SELECT CODAFT, DESLIG FROM FUNCIONARIOS WHERE CODIGO = 640 AND EMP = 1")).rows.at(0);
    EXPECT_EQ(saiu[0].toInt(), 2);
    EXPECT_EQ(saiu[1].toDate(), QDate(2026, 6, 30));
    EXPECT_EQ(cabecalho(640, S("062026"))[2].toInt(), 2);
    // Saved again with the same leave and exit: nothing to do, said so.
    EXPECT_EQ(AlteraSituacaoFuncionarioOutroSistema(con(), 1, 640, S("062026"), 2, QDate(2026, 6, 30)).mensagem(),
              S("Lançamento concluído.\nO funcionário 640, mês 06/2026 (FUNCIONARIOS, FOLGERAL, empresa 1) já tem esse afastamento "
                "e esse desligamento: nada a fazer."));
    exec(S("UPDATE FOLGERAL SET STATUS = 9 WHERE MATFUN = 640 AND EMPRESA = 1 AND MESANO = '062026'"));
    refusa([&] { AlteraSituacaoFuncionarioOutroSistema(con(), 1, 640, S("062026"), 0, QDate()); },
           "está conferido (status 9) e não aceita lançamentos (funcionário 640, mês 06/2026)");
    // The pass tried to set the leave back to 0. The 2 still stored shows that a checked month
    // stops the change on the employee as well, not just on the header.
    EXPECT_EQ(exec(S("SELECT CODAFT FROM FUNCIONARIOS WHERE CODIGO = 640 AND EMP = 1")).rows.at(0)[0].toInt(), 2);
}

TEST_F(LancarTest, TheZuzazPageAltersSumsDeletesItemsAndKeepsTheEmployeeGroup)
{
    sessao().CodEmpresa = 1;
    sessao().NumTabParametros = 1;
    sessao().NumTabSalarios = 1;
    semMes(2, S("032026"));
    LancaOutroSistema(con(), lancamento(2, 3, 2026, {{60, c("1"), c("50")}}));
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    tela.CBMes->setCurrentIndex(2);
    tela.SpinAno->setValue(2026);
    tela.EdCodigo->setText(S("2"));
    tela.BitBtn20Click();
    // Loading an employee in the entry tab also fills the employee group below it, from which the
    // leave is changed later in this test.
    EXPECT_EQ(tela.EdCadCodigo->text(), S("2"));
    EXPECT_TRUE(tela.LbCadTotais->text().contains(S("Normal"))) << tela.LbCadTotais->text().toStdString();

    // "Alterar" with "Somar" = "Sim": 50.00 + 30.00.
    ASSERT_TRUE(tela.CDS_Rde->locate(S("CODRDE"), {S("111")}));
    tela.BtItemAlterarClick();
    EXPECT_TRUE(tela.GrupoItem->isVisibleTo(&tela));
    EXPECT_EQ(tela.EdItemValor->text(), S("50,00"));
    // Index 0 is "Sim", add to the stored value, and 1 is "Não", replace it. The box opens with
    // the 50,00 already stored, so typing 30,00 gives 80.00 in the first case, and typing 12,34
    // gives just 12.34 in the second.
    tela.RgSomar->setItemIndex(0);
    tela.EdItemValor->setText(S("30,00"));
    tela.BtItemSalvarClick();
    EXPECT_EQ(itens(2, S("032026")).at(S("111")), c("80"));
    EXPECT_FALSE(tela.GrupoItem->isVisibleTo(&tela));
    EXPECT_TRUE(prompts->messages().last().startsWith(S("Lançamento concluído."))) << prompts->messages().last().toStdString();
    // "Não": the value typed replaces.
    ASSERT_TRUE(tela.CDS_Rde->locate(S("CODRDE"), {S("111")}));
    tela.BtItemAlterarClick();
    tela.RgSomar->setItemIndex(1);
    tela.EdItemValor->setText(S("12,34"));
    tela.BtItemSalvarClick();
    EXPECT_EQ(itens(2, S("032026")).at(S("111")), c("12.34"));

    ASSERT_TRUE(tela.CDS_Rde->locate(S("CODRDE"), {S("111")}));
    // Saved again with its month's totals already right: nothing to do.
    tela.BtItemAtualizaClick();
    EXPECT_EQ(prompts->messages().last(), S("Lançamento concluído.\nOs totais do funcionário 2, mês 03/2026 (FOLGERAL, empresa 1) já "
                                            "estavam de acordo com o código 111: nada a fazer."));
    ASSERT_TRUE(tela.CDS_Rde->locate(S("CODRDE"), {S("111")}));
    prompts->answerConfirm(true);
    tela.BtItemExcluirClick();
    EXPECT_FALSE(itens(2, S("032026")).count(S("111")));
    EXPECT_FALSE(tela.CDS_Rde->locate(S("CODRDE"), {S("111")}));

    // The employee group: an existing code is refused as it is typed; a new employee saved
    // is loaded; his leave changed; his month's header deleted.
    tela.BtCadIncluirClick();
    EXPECT_FALSE(tela.EdCadCodigo->isReadOnly());
    EXPECT_TRUE(tela.BtCadSalvar->isVisibleTo(&tela));
    tela.EdCadCodigo->setText(S("8"));
    // Called by hand, since setText does not move the focus. The code is checked here and again on
    // saving: the warning alone does not stop the clerk from pressing the button, so the save must
    // refuse too.
    tela.EdCadCodigoExit();
    EXPECT_EQ(prompts->messages().last(), S("Codigo Já Cadastrado"));
    tela.EdCadNome->setText(S("JOANA PEREIRA"));
    tela.BtCadSalvarClick();
    EXPECT_TRUE(prompts->messages().last().startsWith(S("Codigo Já Cadastrado: 8"))) << prompts->messages().last().toStdString();
    tela.EdCadCodigo->setText(S("641"));
    tela.EdCadCodigoExit();
    tela.DtCadAdmissao->setDate(QDate(2026, 1, 5));
    tela.BtCadSalvarClick();
    // The name typed before the refused save was kept and went in with the new code, and the
    // employee saved became the loaded one.
    EXPECT_EQ(tela.LbNome->text(), S("JOANA PEREIRA"));
    EXPECT_EQ(exec(S("SELECT ADMISSAO FROM FUNCIONARIOS WHERE CODIGO = 641 AND EMP = 1")).rows.at(0)[0].toDate(), QDate(2026, 1, 5));
    EXPECT_FALSE(tela.BtCadSalvar->isVisibleTo(&tela));

    tela.EdCodigo->setText(S("2"));
    tela.BitBtn20Click();
    tela.BtCadAlterarClick();
    EXPECT_TRUE(tela.CBCadAft->isEnabled());
    tela.CBCadAft->setCurrentIndex(tela.CBCadAft->findData(115));
    ASSERT_GT(tela.CBCadAft->currentIndex(), 0);
    tela.BtCadSalvarClick();
    EXPECT_EQ(exec(S("SELECT CODAFT FROM FUNCIONARIOS WHERE CODIGO = 2 AND EMP = 1")).rows.at(0)[0].toInt(), 115);
    // The leave is stored in two places, the employee and the header of the month loaded, and both
    // must change together.
    EXPECT_EQ(cabecalho(2, S("032026"))[2].toInt(), 115);

    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.resize(1366, 740);
        tela.show();
        // Only for the picture: the item is opened for editing and then cancelled, so the deletion
        // below still finds the month as the checks left it.
        ASSERT_TRUE(tela.CDS_Rde->locate(S("CODRDE"), {S("101")}));
        tela.BtItemAlterarClick();
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Lancar-Zuzaz.png")));
        tela.BtItemCancelarClick();
    }

    prompts->answerConfirm(true);
    // Deletes the loaded month of employee 2, both header and items, and empties the grid. It acts
    // on the month and not on the employee's own record, despite sitting in the employee group.
    tela.BtCadExcluirClick();
    EXPECT_TRUE(cabecalho(2, S("032026")).empty());
    EXPECT_TRUE(itens(2, S("032026")).empty());
    EXPECT_EQ(tela.CDS_Rde->recordCount(), 0);
}

} // namespace
