// The salary advance of the month: its values, its regeneration on the session's
// company only, the released check, and its bank file on the demo December.
#include "banking/RemessaDeposito.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/Adiantamento.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "support/DezembroDemo.h"
#include "support/Golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// The text must be a valid amount with a decimal point, because the parsed result is dereferenced
// without a check. Starting from text keeps values such as 333.3333 exact to the fourth decimal.
Currency money(const char *t)
{
    return *Currency::parse(QString::fromLatin1(t));
}

TEST(Adiantamento, ValueOfEachChoice)
{
    using B = BaseAdiantamento;
    using M = ModoAdiantamento;
    // With SalarioBase only salMes counts, hence the 9999 that must be ignored: 3000 / 30 x 15 =
    // 1500. With SalarioMaisFixos the base is bruto less salFam: 3500 - 100 = 3400, so 40 % gives
    // 1360 and 15 days give 1700. The case of 1000 over 10 days catches early rounding: a daily
    // rate cut to 33.3333 would give 333.3330.
    struct Caso {
        B base;
        M modo;
        int n;
        const char *salMes, *bruto, *salFam, *esperado;
    } casos[] = {
        {B::SalarioBase, M::Dias, 15, "3000", "9999", "0", "1500"},
        {B::SalarioBase, M::Percentual, 40, "3000", "9999", "0", "1200"},
        {B::SalarioMaisFixos, M::Percentual, 40, "3000", "3500", "100", "1360"},
        {B::SalarioMaisFixos, M::Dias, 15, "3000", "3500", "100", "1700"},
        {B::SalarioBase, M::Dias, 10, "1000", "0", "0", "333.3333"},
        {B::SalarioBase, M::Percentual, 0, "3000", "0", "0", "0"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ValorAdiantamento(c.base, c.modo, c.n, money(c.salMes), money(c.bruto), money(c.salFam)),
                  money(c.esperado))
            << c.salMes << " " << c.n;
}

// Works on the demo December without running the calculation: the salaries are set by hand, and
// the dataset that receives the deposits is built here field by field.
class AdiantamentoDemo : public test::ModuloDados {
protected:
    QTemporaryDir pasta;
    ClientDataSet lista{QStringLiteral("CDS_ArqBco")};

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        test::preparaDezembroDemo(*dados);
        exec(QStringLiteral("UPDATE BANCOS SET ARQUIVO = 17 WHERE CODIGO = '237'"));
        // the salaries the calculation would have set
        exec(QStringLiteral("UPDATE FOLMES SET SALMES = 1000 + MATFUN * 100 WHERE MESANO = '122026' AND EMPRESA = 1"));
        for (const char *c : {"NOME", "CPF", "AGESAL", "DVAGESAL", "CTASAL", "DIGCTA", "BCOSAL", "TIPOCTADEP", "IMPRIM",
                              "MESANO"})
            lista.addFieldDef(QString::fromLatin1(c), FieldType::String, 50);
        lista.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
        lista.addFieldDef(QStringLiteral("LIQUIDO"), FieldType::Currency);
        // Comes after the field definitions, because the dataset is created from them.
        lista.createDataSet();
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    // Every employee with a December header in company 1, in ascending order of code.
    std::vector<int> todos()
    {
        std::vector<int> v;
        for (const auto &r : exec(QStringLiteral("SELECT MATFUN FROM FOLMES WHERE MESANO = '122026' AND EMPRESA = 1 "
                                                 "ORDER BY MATFUN"))
                                 .rows)
            v.push_back(r[0].toInt());
        return v;
    }
    // Counts by company, because the tests must tell the advances that were replaced from those of
    // another company, which share the item code and the month.
    int itens141(int empresa)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE CODRDE = '141' AND MESANO = '122026' "
                                    "AND EMPRESA = ?"),
                     {empresa})
            .toInt();
    }
};

TEST_F(AdiantamentoDemo, RegeneratingReplacesTheCompanysAdvancesOnly)
{
    // another company's advance of the same month
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPO, QUANT, VALOR) "
                        "VALUES (1, 2, '122026', '141', 1, 15, 777)"));
    // This local list of employee codes hides the fixture's dataset of the same name within this
    // test.
    const std::vector<int> lista = todos();
    // The second run below covers three employees, so the first must cover clearly more for the
    // replacement to be visible.
    ASSERT_GT(lista.size(), 5u);
    auto r = GeraAdiantamento(con(), 1, QStringLiteral("122026"), lista, BaseAdiantamento::SalarioBase,
                              ModoAdiantamento::Dias, 15);
    ASSERT_TRUE(r.recusa.isEmpty());
    EXPECT_EQ(r.gravados, int(lista.size()));
    EXPECT_TRUE(ExisteAdiantamento(con(), 1, QStringLiteral("122026")));
    // employee 2: (1000 + 200) / 30 x 15, a hand item with the quantity typed and his sector
    const auto item = exec(QStringLiteral("SELECT R.VALOR, R.QUANT, R.TIPO, R.TIPORDE, R.CODSET, F.CODSET FROM RDEMES R "
                                          "JOIN FOLMES F ON F.MATFUN = R.MATFUN AND F.EMPRESA = R.EMPRESA "
                                          "AND F.MESANO = R.MESANO WHERE R.MATFUN = 2 AND R.EMPRESA = 1 "
                                          "AND R.MESANO = '122026' AND R.CODRDE = '141'"));
    ASSERT_EQ(item.rows.size(), 1u);
    EXPECT_EQ(Currency::fromVariant(item.rows[0][0]), money("600"));
    EXPECT_EQ(Currency::fromVariant(item.rows[0][1]), money("15"));
    EXPECT_EQ(item.rows[0][2].toInt(), 1);
    EXPECT_EQ(item.rows[0][3].toInt(), 0);
    // The sector is not passed to GeraAdiantamento; it has to match the one on the employee's
    // FOLMES header.
    EXPECT_EQ(item.rows[0][4], item.rows[0][5]);

    // again at 40 % for three employees: the company's earlier advances go, company 2's stay
    r = GeraAdiantamento(con(), 1, QStringLiteral("122026"), {2, 3, 4}, BaseAdiantamento::SalarioBase,
                         ModoAdiantamento::Percentual, 40);
    EXPECT_EQ(r.gravados, 3);
    // Three and not more: the earlier advances of employees left out of the second list are
    // removed as well, not only those of the three listed.
    EXPECT_EQ(itens141(1), 3);
    EXPECT_EQ(itens141(2), 1);
    // The salary is still 1200, so 40 % gives 480 in place of the earlier 600.
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT VALOR FROM RDEMES WHERE MATFUN = 2 AND EMPRESA = 1 "
                                                         "AND MESANO = '122026' AND CODRDE = '141'"))),
              money("480"));
}

TEST_F(AdiantamentoDemo, AReleasedHeaderRefusesAndKeepsTheEarlierAdvances)
{
    // These two advances are what the refused run must leave in place.
    ASSERT_TRUE(GeraAdiantamento(con(), 1, QStringLiteral("122026"), {2, 3}, BaseAdiantamento::SalarioBase,
                                 ModoAdiantamento::Dias, 15)
                    .recusa.isEmpty());
    // a released header of another company does not count
    exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 2, '122026', 2)"));
    EXPECT_TRUE(RecusaAdiantamento(con(), 1, QStringLiteral("122026")).isEmpty());
    // Employee 5 has no advance yet, so this shows that one released header anywhere in the
    // company's month is enough to refuse the whole run.
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = 5 AND EMPRESA = 1 AND MESANO = '122026'"));
    const auto r = GeraAdiantamento(con(), 1, QStringLiteral("122026"), todos(), BaseAdiantamento::SalarioBase,
                                    ModoAdiantamento::Dias, 10);
    EXPECT_EQ(r.recusa, QStringLiteral("Já existe(m) calculos liberado impossivel gerar adiantamento"));
    EXPECT_EQ(r.gravados, 0);
    // The refusal has to come before the earlier advances are deleted; otherwise this count would
    // be 0.
    EXPECT_EQ(itens141(1), 2) << "the refused run removed nothing";
}

TEST_F(AdiantamentoDemo, BankFileOfTheAdvancesMatchesTheGoldenCopy)
{
    ASSERT_TRUE(GeraAdiantamento(con(), 1, QStringLiteral("122026"), todos(), BaseAdiantamento::SalarioBase,
                                 ModoAdiantamento::Percentual, 40)
                    .recusa.isEmpty());
    // Gives one deposit row for each advance, whatever the bank. The filter below then narrows the
    // dataset to the bank of the file.
    const int n = PreencheDepositosAdiantamento(con(), 1, QStringLiteral("122026"), lista);
    EXPECT_EQ(n, itens141(1));
    lista.setFilter(QStringLiteral("BCOSAL ='237'"));
    lista.setFiltered(true);
    // Stops here if the filter leaves nothing, since the field read below and the file comparison
    // need at least one deposit.
    ASSERT_GT(lista.recordCount(), 0);
    EXPECT_EQ(lista.fieldByName(QStringLiteral("IMPRIM")).asString(), QStringLiteral("S"));
    // The date and the clock are passed as fixed values, so the file does not depend on the day
    // the test runs and can be compared with a stored copy.
    const QString caminho =
        GravaArqBanco(con(), 1, lista, QStringLiteral("0000"), QStringLiteral("Adiant  - 122026"), QStringLiteral("237"),
                      pasta.path(), QDate(2026, 12, 15),
                      [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)); });
    // The file name is the title followed by the four zeros and .TXT, inside the given folder. If
    // the path differs, the prompter's messages are printed to tell why.
    ASSERT_EQ(caminho, pasta.path() + QStringLiteral("/Adiant  - 1220260000.TXT"))
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    test::comparaComGolden(test::leArquivo(caminho), QStringLiteral(ZUZAZ_GOLDEN_DIR),
                           QStringLiteral("adiantamento_bradesco.rem"));
    EXPECT_EQ(TituloListaAdiantamento(QStringLiteral("122026")), QStringLiteral("Adiant. no Mês de..: 12/2026"));
}

} // namespace
