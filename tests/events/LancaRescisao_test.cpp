// Posting termination items into the payroll history ("Coletiva").
#include "RescisaoFixture.h"

#include "events/LancaRescisao.h"

namespace zuzaz::test {
namespace {

TEST(LancamentoRescisao, SalaryBalanceCodesPostAsTheSalaryAndTheMonthHasTwoDigits)
{
    const struct {
        const char *de, *para;
    } codigos[] = {{"001", "101"}, {"002", "101"}, {"101", "101"}, {"150", "150"}, {"501", "501"}};
    for (const auto &c : codigos)
        EXPECT_EQ(CodigoHistoricoRescisao(QString::fromLatin1(c.de)), QString::fromLatin1(c.para)) << c.de;
    EXPECT_EQ(MesAnoLancamento(3, 2024), QStringLiteral("032024"));
    EXPECT_EQ(MesAnoLancamento(12, 2024), QStringLiteral("122024"));
    EXPECT_EQ(MesAnoLancamento(0, 2024), QString());
    EXPECT_EQ(MesAnoLancamento(13, 2024), QString());
}

class LancaHistorico : public RescisaoFixture {
protected:
    void SetUp() override
    {
        RescisaoFixture::SetUp();
        funcionario(10, 1, QDate(2020, 1, 6));
        funcionario(10, 2, QDate(2020, 1, 6));
        exec(QStringLiteral("update funcionarios set codcon = 3, funcao = '01002' where codigo = 10 and emp = 1"));
        for (const char *c : {"101", "150", "501"})
            exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao, inss, ir, fgts, extra, rsr, adc, "
                                "sindical, decimo, ferias) values (?, 1, 'ITEM', 'S', 'N', 'S', 'N', 'N', 'N', 'N', 'S', 'N')"),
                 {QString::fromLatin1(c)});
        rescisao(10, 1, 1, 1, QStringLiteral("032024"), 2, QDate(2024, 3, 20));
        rescisao(10, 2, 1, 1, QStringLiteral("032024"), 2, QDate(2024, 3, 20));
        item(10, 1, 1, "001", "700.00");
        item(10, 1, 1, "501", "85.50");
        item(10, 2, 1, "001", "999.00");  // the same key in another company
        exec(QStringLiteral("update rderes set quant = 12 where codrde = '001'"));
    }
    ChaveRescisao chave() const { return {1, 10, 1}; }
    bool lanca(const char *codigo, int mes = 3, int ano = 2024, bool sim = true)
    {
        prompter->answerConfirm(sim);
        return LancaItemRescisaoHistorico(conexao(), chave(), QString::fromLatin1(codigo), 0, mes, ano);
    }
    db::QueryResult historico(const char *codigo, int emp = 1)
    {
        return exec(QStringLiteral("select valor, valrem, valdes, quant, observacao, incinss, decimo, codset "
                                   "from rdegeral where matfun = 10 and empresa = ? and mesano = '032024' and codrde = ? "
                                   "and tiporde = 0"),
                    {emp, QString::fromLatin1(codigo)});
    }
};

// A month without history: the header is appended (sector, contract, job, batch = month,
// STATUS 2), the item with the catalogue's flags, its quantity and VALOR = VALREM.
TEST_F(LancaHistorico, NewHistoryRowTakesTheItemAndLeavesTheTermination)
{
    ASSERT_TRUE(lanca("001")) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter->questions(), QStringList{TextoConfirmaGravacao});
    const auto cab = exec(QStringLiteral("select codset, codcon, funcao, lote, status from folgeral "
                                         "where matfun = 10 and empresa = 1 and mesano = '032024'"));
    ASSERT_EQ(cab.rows.size(), 1u);
    EXPECT_EQ(cab.rows[0][0].toString().trimmed(), QStringLiteral("001001001"));
    EXPECT_EQ(cab.rows[0][1].toInt(), 3);
    EXPECT_EQ(cab.rows[0][2].toString().trimmed(), QStringLiteral("01002"));
    EXPECT_EQ(cab.rows[0][3].toInt(), 3);
    EXPECT_EQ(cab.rows[0][4].toInt(), 2);
    const auto r = historico("101");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(Currency::fromVariant(r.rows[0][0]), dinheiro("700.00"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][1]), dinheiro("700.00"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][2]), Currency());
    EXPECT_EQ(Currency::fromVariant(r.rows[0][3]), dinheiro("12"));
    EXPECT_EQ(r.rows[0][4].toString(), ObservacaoPagoRescisao);
    EXPECT_EQ(r.rows[0][5].toString(), QStringLiteral("S"));
    EXPECT_EQ(r.rows[0][6].toString(), QStringLiteral("S"));
    EXPECT_EQ(r.rows[0][7].toString().trimmed(), QStringLiteral("001001001"));
    EXPECT_EQ(contaItens(10, 1, 1), 1);  // the deduction stays
    EXPECT_EQ(contaItens(10, 2, 1), 1);  // the other company's termination untouched
    EXPECT_TRUE(historico("101", 2).rows.empty());
}

// An existing history row of the code accumulates: VALOR and its earning or deduction
// column both follow the total; the header is not appended twice.
TEST_F(LancaHistorico, ExistingHistoryRowAccumulatesValueAndItsSide)
{
    exec(QStringLiteral("insert into folgeral (matfun, empresa, mesano, lote, status) values (10, 1, '032024', 1, 9)"));
    exec(QStringLiteral("insert into rdegeral (matfun, empresa, mesano, codrde, tiporde, valor, quant) "
                        "values (10, 1, '032024', '101', 0, 2000, 30)"));
    exec(QStringLiteral("insert into rdegeral (matfun, empresa, mesano, codrde, tiporde, valor) "
                        "values (10, 1, '032024', '501', 0, 100)"));
    ASSERT_TRUE(lanca("001"));
    ASSERT_TRUE(lanca("501"));
    const auto sal = historico("101");
    EXPECT_EQ(Currency::fromVariant(sal.rows[0][0]), dinheiro("2700.00"));
    EXPECT_EQ(Currency::fromVariant(sal.rows[0][1]), dinheiro("2700.00"));
    EXPECT_EQ(Currency::fromVariant(sal.rows[0][3]), dinheiro("30"));  // the month's quantity kept
    const auto des = historico("501");
    EXPECT_EQ(Currency::fromVariant(des.rows[0][0]), dinheiro("185.50"));
    EXPECT_EQ(Currency::fromVariant(des.rows[0][2]), dinheiro("185.50"));
    EXPECT_EQ(Currency::fromVariant(des.rows[0][1]), Currency());
    EXPECT_EQ(scalar(QStringLiteral("select status from folgeral where matfun = 10 and empresa = 1")).toInt(), 9);
    EXPECT_EQ(contaItens(10, 1, 1), 0);
}

// Posting the same item twice (a second click, another station): the second finds the
// item gone and is refused naming the employee; the history keeps one posting.
TEST_F(LancaHistorico, SecondPostingOfTheSameItemIsRefused)
{
    ASSERT_TRUE(lanca("001"));
    prompter->clear();
    EXPECT_FALSE(lanca("001"));
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("10 - FUNCIONARIO 10")));
    EXPECT_EQ(Currency::fromVariant(historico("101").rows[0][0]), dinheiro("700.00"));
}

// Refusals write nothing: "No" to the question, a month out of range, a code missing
// from the catalogue (header not appended, item kept).
TEST_F(LancaHistorico, RefusalsLeaveHistoryAndTerminationAsTheyWere)
{
    EXPECT_FALSE(lanca("001", 3, 2024, false));
    EXPECT_FALSE(LancaItemRescisaoHistorico(conexao(), chave(), QStringLiteral("001"), 0, 13, 2024));
    exec(QStringLiteral("delete from tabremdesc where codigo = '501'"));
    EXPECT_FALSE(lanca("501"));
    EXPECT_TRUE(prompter->messages().last().contains(QStringLiteral("501")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from folgeral")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rdegeral")).toInt(), 0);
    EXPECT_EQ(contaItens(10, 1, 1), 2);
}

TEST_F(LancaHistorico, OkMarkSwitchesOnTheItem)
{
    EXPECT_EQ(AlternaOkItemRescisao(conexao(), chave(), QStringLiteral("501"), 0), QStringLiteral("S"));
    EXPECT_EQ(AlternaOkItemRescisao(conexao(), chave(), QStringLiteral("501"), 0), QStringLiteral("N"));
    EXPECT_EQ(AlternaOkItemRescisao(conexao(), chave(), QStringLiteral("777"), 0), QString());
}

} // namespace
} // namespace zuzaz::test
