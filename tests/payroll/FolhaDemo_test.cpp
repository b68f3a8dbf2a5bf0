// The demo client's December carried through as a clerk would: the month prepared,
// "Calcular Todos", "Calcular Um" on the links of one CPF, "Liberar Todos", on the demo
// rows that ./run installs.
#include "data/Dados.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/CalculoFolha.h"
#include "payroll/ExtrasMes.h"
#include "payroll/FuncCalc.h"
#include "payroll/LiberaFolha.h"
#include "payroll/PreparaMes.h"
#include "platform/db/Schema.h"
#include "support/DezembroDemo.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;
using zuzaz::test::preparaDezembroDemo;

namespace {

class FolhaDemo : public ModuloDados {
protected:
    std::unique_ptr<TFuncCalc_DM> calc;

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        preparaDezembroDemo(*dados);
        sessao().NivelUsuario = 9;
    }
    QStringList itens(int matfun)
    {
        QStringList r;
        for (const auto &row : exec(QStringLiteral("SELECT CODRDE, TIPORDE, VALOR FROM RDEMES WHERE MATFUN = ? "
                                                   "AND EMPRESA = 1 AND MESANO = '122026' ORDER BY CODRDE, TIPORDE"),
                                    {matfun})
                                   .rows)
            r << QStringLiteral("%1 k%2 %3").arg(row[0].toString(), row[1].toString(),
                                                 Currency::fromVariant(row[2])->toBrazilianPlain(2));
        return r;
    }
};

TEST_F(FolhaDemo, DecemberIsCalculatedAndReleased)
{
    // every employee but the one dismissed in November has a header
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026'")).toInt(), 19);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MATFUN = 19")).toInt(), 0);

    CalculoFolha run(*dados, *calc);
    const auto r = run.CalculaTodos();
    EXPECT_FALSE(r.interrompido) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.calculados, 18) << "the second link waits for Calcular Um";
    // the first link is calculated on his own, saying nothing; the second link is named to
    // the clerk
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QStringList{TextoSegundosVinculos(r.segundosVinculos)}, test::mensagensDoCalcularTodosDemo());
    prompter->clear();

    // what each demo employee is there to show
    EXPECT_TRUE(itens(9).contains(QStringLiteral("551 k0 250,00"))) << itens(9).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTPARC FROM RDEMES WHERE MATFUN = 9 AND CODRDE = '551'")).toString(),
              QStringLiteral("004012"));
    EXPECT_TRUE(itens(9).filter(QStringLiteral("110 k0")).size() == 1) << itens(9).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itens(9).filter(QStringLiteral("512 k0")).size() == 1) << itens(9).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itens(10).contains(QStringLiteral("101 k0 1012,00"))) << itens(10).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itens(12).filter(QStringLiteral("133 k1")).size() == 1) << itens(12).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itens(13).filter(QStringLiteral("505 k0")).size() == 1) << itens(13).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itens(14).filter(QStringLiteral("120 k0")).size() == 1) << itens(14).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itens(17).filter(QStringLiteral("125 k0")).size() == 1) << itens(17).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itens(20).isEmpty());
    // JOANA (3) on maternity leave all December: her salary is maternity pay (kind 2), which
    // the company recovers (Lei 8.213/1991 art. 72 §1º), never salary booked as kind 0
    EXPECT_TRUE(itens(3).contains(QStringLiteral("101 k2 4867,77"))) << itens(3).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT SALMAT FROM FOLMES WHERE MATFUN = 3 AND MESANO = '122026'"))),
              Currency::parse(QStringLiteral("4867.77")));
    // MARCOS (11) on illness leave since 12/12: his FGTS base is the days the company paid,
    // 11 worked and 15 of leave, 1837,50 / 30 x 26 = 1592,50 (never the whole month's 1837,50:
    // the INSS pays the rest, Lei 8.036/1990 art. 15 §5º), the same every run
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT BASFGTS FROM FOLMES WHERE MATFUN = 11 AND MESANO = '122026'"))),
              Currency::parse(QStringLiteral("1592.50")));

    // the second link on its own: the INSS of both links' pay less the first's, which stays
    // as "Calcular Todos" left it (the first link is never calculated twice)
    const auto imposto = [this](const char *coluna, int matFun) {
        return Currency::fromVariant(valor(QStringLiteral("SELECT %1 FROM FOLMES WHERE MATFUN = ? AND MESANO = '122026'")
                                               .arg(QString::fromLatin1(coluna)),
                                           {matFun}))
            .value_or(Currency());
    };
    const Currency inss9 = imposto("INSS", 9);
    EXPECT_GT(inss9, Currency());
    ASSERT_NO_FATAL_FAILURE(test::calculaVinculosDoCpf(*dados, run));
    EXPECT_EQ(prompter->messages(), test::mensagensDoCalcularUmDemo());
    prompter->clear();
    EXPECT_FALSE(itens(20).isEmpty());
    EXPECT_EQ(imposto("INSS", 9), inss9);
    EXPECT_GT(imposto("INSS", 20), Currency());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM VINCULOS")).toInt(), 1);

    for (const auto &row : exec(QStringLiteral("SELECT MATFUN, LIQUIDO FROM FOLMES WHERE MESANO = '122026' AND LIQUIDO < 0")).rows)
        ADD_FAILURE() << "negative net of " << row[0].toInt() << ": " << itens(row[0].toInt()).join(QLatin1Char('|')).toStdString();
    LiberacaoFolha libera(*dados, *calc);
    prompter->answerConfirm(true);
    EXPECT_EQ(libera.LiberaTodos(), 19);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '122026' AND LOTE = 12")).toInt(), 19);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026' AND STATUS <> 2")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE MESANO = '122026'")),
              valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = '122026'")));
}

// Ten overtime hours of JOSÉ ROBERTO DA SILVA (4630,50 a month, rest days paid apart):
// "Calcular Todos", "Calcular Um" and the "Extras" window (the row saved, then his
// "Calcular Um") give the same items to the cent. The rest-day reflex of the overtime
// (119) is the overtime's value shared over December's calendar (26 working days, 5
// Sundays and holidays): 347,29 / 26 x 5 = 66,786 -> 66,79, never the salary's
// (4630,50 / 26 x 5 = 890,48).
TEST_F(FolhaDemo, OvertimeAndItsRestDayReflexAreTheSameOnEveryRoad)
{
    db::Connection &c = dados->TOLV.connection();
    ExtrasFuncionario extras;
    extras.qtdExt = Currency::fromInt(10);
    GravaExtras(c, 1, QStringLiteral("122026"), 2, QStringLiteral("JOSÉ ROBERTO DA SILVA"), extras);

    CalculoFolha run(*dados, *calc);
    ASSERT_FALSE(run.CalculaTodos().interrompido) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const QStringList todos = itens(2);
    EXPECT_TRUE(todos.contains(QStringLiteral("110 k0 347,29"))) << todos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("119 k0 66,79"))) << todos.join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {2}));
    ASSERT_TRUE(run.CalculaUm());
    EXPECT_EQ(itens(2), todos) << "Calcular Um";

    GravaExtras(c, 1, QStringLiteral("122026"), 2, QStringLiteral("JOSÉ ROBERTO DA SILVA"), extras);
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {2}));
    ASSERT_TRUE(run.CalculaUm());
    EXPECT_EQ(itens(2), todos) << "Extras";
}

} // namespace
