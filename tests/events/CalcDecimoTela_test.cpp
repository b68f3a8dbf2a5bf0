// The 13th-salary screen on the demo December: the run made at the choice of the
// instalment, calculated and released from the screen, and the shared payroll list given
// back to the month when the screen closes.
#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/ItemMes.h"
#include "data/ModuloDadosFixture.h"
#include "events/screens/CalcDecimo.h"
#include "payroll/CalculoFolha.h"
#include "payroll/FuncCalc.h"
#include "platform/db/Schema.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/DesligamentoNoMes.h"
#include "support/DezembroDemo.h"

#include <QDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <iostream>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

class TelaDecimo : public ModuloDados {
protected:
    std::unique_ptr<TFuncCalc_DM> calc;
    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        test::preparaDezembroDemo(*dados);
    }
    // The screen shown as the clerk sees it, on the second instalment of 2026, "Calcula Todos" clicked.
    static void segundaParcelaCalculada(TFR_CalcDecimo &tela)
    {
        tela.resize(1366, 740);
        tela.show();
        tela.SpinEdit1->setValue(2026);
        tela.Segunda->setChecked(true);
        tela.CalculaTodosClick();
    }
};

TEST_F(TelaDecimo, SecondInstalmentCalculatedAndReleasedThenTheMonthListIsBack)
{
    ClientDataSet &fol = *dados->CDS_FolMes;
    {
        TFR_CalcDecimo tela(*dados, *calc);
        tela.resize(1366, 740);
        tela.show();
        // before an instalment is chosen the list shows nothing (never the month's own rows)
        EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
        tela.SpinEdit1->setValue(2026);
        tela.Segunda->setChecked(true);
        EXPECT_GT(tela.DBGrid1->model()->rowCount(), 0);
        const int cabecalhos = valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '132026'")).toInt();
        ASSERT_GT(cabecalhos, 0);
        EXPECT_EQ(fol.recordCount(), cabecalhos);
        tela.CalculaTodosClick();
        EXPECT_EQ(prompter->messages().value(0),
                  QStringLiteral("Cálculo concluído: %1 funcionário(s) calculado(s).").arg(cabecalhos));
        EXPECT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '132026' AND BRUTO > 0")).toInt(),
                  cabecalhos / 2);
        prompter->answerConfirm(true);
        tela.LiberaTodosClick();
        EXPECT_TRUE(prompter->questions().contains(QString::fromUtf8("Quer realmente Liberar Todos os funcionários")));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '132026' AND STATUS <> 2")).toInt(),
                  valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '132026' AND LIQUIDO < 0")).toInt());
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '132026' AND "
                                       "(DATINI <> '2026-12-01' OR DATFIM <> '2026-12-31')"))
                      .toInt(),
                  0);
    }
    EXPECT_TRUE(fol.active());
    EXPECT_EQ(fol.paramByName(QStringLiteral("wmes")).asString(), QStringLiteral("122026"));
    EXPECT_EQ(fol.recordCount(), valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026'")).toInt());
}

// The demo person with two links, Cláudio (9, SEQCPF 1, 1.942,50; 20, SEQCPF 2, 4.867,77,
// one company), through the screen: "Calcula Todos" of the second instalment and "Liberar
// Todos". His 13ths together (Lei 8.212/1991 art. 28 §§5º and 7º; Lei 7.713/1988 arts. 7º
// §1º and 26), the 2026 table of the demo:
//  9 alone: INSS 121,575 + 321,50 x 9 % = 150,51; IRRF on 1.791,99: exempt.
//  20: INSS on 6.810,27 = 411,1122 + 2.456,00 x 14 % = 754,9522, less 150,51 = 604,44 (alone
//    it withheld 483,00: 633,51 in all). IRRF on 1.791,99 + 4.263,33 = 6.055,32 x 27,5 % =
//    1.665,2130 - 908,73 = 756,4830, reduced by 978,62 - 6.810,27 x 13,3145 % (906,7534) =
//    71,8666: 684,62 (alone it was reduced to nothing).
//  Nets 1.791,99 and 3.578,71.
TEST_F(TelaDecimo, TheDemoPersonsTwoLinksGetTheir13thsTaxesTogether)
{
    TFR_CalcDecimo tela(*dados, *calc);
    segundaParcelaCalculada(tela);
    ASSERT_TRUE(prompter->messages().value(0).startsWith(QStringLiteral("Cálculo concluído:")))
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    auto figuras = [this](const char *tabela, int matFun) {
        const auto r = exec(QStringLiteral("SELECT BRUTO, INSS, IRRF, LIQUIDO FROM %1 WHERE MATFUN = ? AND EMPRESA = 1 "
                                           "AND MESANO = '132026'")
                                .arg(QString::fromLatin1(tabela)),
                            {matFun});
        QStringList f;
        for (const QVariant &v : r.rows.at(0))
            f << Currency::fromVariant(v).value_or(Currency()).toBrazilianPlain(2);
        return f.join(QLatin1Char(' '));
    };
    EXPECT_EQ(figuras("FOLMES", 9), QStringLiteral("1942,50 150,51 0,00 1791,99"));
    EXPECT_EQ(figuras("FOLMES", 20), QStringLiteral("4867,77 604,44 684,62 3578,71"));
    prompter->answerConfirm(true);
    tela.LiberaTodosClick();
    EXPECT_EQ(figuras("FOLGERAL", 9), QStringLiteral("1942,50 150,51 0,00 1791,99"));
    EXPECT_EQ(figuras("FOLGERAL", 20), QStringLiteral("4867,77 604,44 684,62 3578,71"));
}

// Cláudio's second link (employee 20) ended on 10/12 through the terminations screen: its
// termination paid its 13th share and withheld the share's taxes as they stood then. The
// December 13th of his first link (employee 9), "Calcula Todos" on this screen, takes that
// share first: his two 13ths pay the INSS and the income tax of their sum (2026 tables).
//  The share, 4.462,12, alone: INSS 411,1122 + (4.462,12 - 4.354,27) x 14 % = 426,2112 ->
//   426,21; IRRF (4.462,12 - 426,21) = 4.035,91 x 22,5 % - 675,49 = 232,59, reduced to 0
//   (income up to 5.000,00).
//  9's 13th, 1.942,50: the sum 6.404,62 pays INSS 411,1122 + 2.050,35 x 14 % = 698,1612 ->
//   698,16, so 9 withholds 698,16 - 426,21 = 271,95 (alone it was 150,51); IRRF on
//   6.404,62 - 698,16 = 5.706,46 x 27,5 % - 908,73 = 660,5465, less the reduction 978,62 -
//   13,3145 % x 6.404,62 = 125,8769: 534,67, less the share's 0 (alone it was 0). Net
//   1.942,50 - 271,95 - 534,67 = 1.135,88.
TEST_F(TelaDecimo, AnEndedLinksThirteenthShareIsCountedByTheOtherLinksRun)
{
    DMDados = dados.get();  // the terminations screen works on the application's data module
    struct Devolve {
        ~Devolve() { DMDados = nullptr; }
    } devolve;
    {
        // the termination's INSS of the month comes after his first link's December
        CalculoFolha run(*dados, *calc);
        ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {9}));
        ASSERT_TRUE(run.CalculaUm()) << prompter->messages().join(QLatin1Char('|')).toStdString();
        prompter->clear();
    }
    ASSERT_NO_FATAL_FAILURE(test::desligaNoMesPelaTela(*dados, prompter, 20, QDate(2026, 12, 10), 2));
    TFR_CalcDecimo tela(*dados, *calc);
    segundaParcelaCalculada(tela);
    const QString ditas = prompter->messages().join(QLatin1Char('|'));
    EXPECT_FALSE(ditas.contains(QStringLiteral("à espera"))) << ditas.toStdString();
    auto figuras = [this](const QString &sql) {
        QStringList f;
        const auto r = exec(sql);
        for (const QVariant &v : r.rows.at(0))
            f << Currency::fromVariant(v).value_or(Currency()).toBrazilianPlain(2);
        return f.join(QLatin1Char(' '));
    };
    const QString rescisao = figuras(QStringLiteral(
        "SELECT BINSSDEC, BIRDECIMO, INSSDEC, (SELECT SUM(VALOR) FROM RDERES I WHERE I.CODIGO = R.CODIGO AND "
        "I.EMPRESA = R.EMPRESA AND I.CODRDE = '545') FROM RESCISOES R WHERE CODIGO = 20 AND EMPRESA = 1"));
    const QString decimo = figuras(QStringLiteral("SELECT BASINSS, INSS, IRRF, LIQUIDO FROM FOLMES WHERE MATFUN = 9 AND "
                                                  "EMPRESA = 1 AND MESANO = '132026'"));
    std::cout << "[ demo ] termination of 20: " << rescisao.toStdString() << "; 13th of 9: " << decimo.toStdString()
              << "\n";
    EXPECT_EQ(rescisao, QStringLiteral("4462,12 4462,12 426,21 0,00"));
    EXPECT_EQ(decimo, QStringLiteral("1942,50 271,95 534,67 1135,88"));
    prompter->answerConfirm(true);
    tela.LiberaTodosClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM FOLGERAL WHERE MATFUN = 9 AND EMPRESA = 1 AND "
                                   "MESANO = '132026'"))
                  .toInt(),
              2);
}

// The 13th's reference month out of the parameter table's validity (the table ended in
// November): said before anything is calculated, by the one check of the month's
// calculation; "Não" calculates nothing, "Sim" is asked once for the screen's month.
TEST_F(TelaDecimo, AParameterTableOutOfDateForThe13thsMonthIsToldBeforeTheCalculation)
{
    exec(QStringLiteral("UPDATE TABPARAMETROS SET DATAFIM = '2026-11-30' WHERE NUMERO = ?"), {sessao().NumTabParametros});
    TFR_CalcDecimo tela(*dados, *calc);
    tela.SpinEdit1->setValue(2026);
    tela.Segunda->setChecked(true);
    ClientDataSet &fol = *dados->CDS_FolMes;
    ASSERT_GT(fol.recordCount(), 0);
    auto calculados = [&] {
        return valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '132026' AND BRUTO > 0")).toInt();
    };
    ASSERT_EQ(calculados(), 0);
    prompter->answerConfirm(false);
    tela.CalculaTodosClick();
    ASSERT_EQ(prompter->questions().size(), 1);
    EXPECT_TRUE(prompter->questions()[0].startsWith(
        QStringLiteral("A tabela de parâmetros nº %1 (INSS, IRRF e salário mínimo) vale de 01/01/2026 a 30/11/2026 e não "
                       "vale para o mês 12/2026: a tabela do mês está desatualizada.")
            .arg(sessao().NumTabParametros)))
        << prompter->questions()[0].toStdString();
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(calculados(), 0);
    prompter->answerConfirm(false);
    tela.CalculaUmClick();
    EXPECT_EQ(calculados(), 0);

    prompter->answerConfirm(true);
    tela.CalculaUmClick();
    tela.CalculaTodosClick();
    EXPECT_EQ(prompter->questions().size(), 3) << "confirmed once for the month";
    EXPECT_GT(calculados(), 1);
}

TEST_F(TelaDecimo, CalculatedItemsAreNotTouchedByHandAndAnEmployeeLeavesTheRun)
{
    TFR_CalcDecimo tela(*dados, *calc);
    tela.SpinEdit1->setValue(2026);
    tela.Segunda->setChecked(true);
    ClientDataSet &fol = *dados->CDS_FolMes;
    ASSERT_GT(fol.recordCount(), 1);
    fol.first();
    const int matFun = int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
    tela.CalculaUmClick();
    ASSERT_FALSE(tela.Itens_CDS->isEmpty());
    const int itens = tela.Itens_CDS->recordCount();
    tela.ExcItemClick();
    tela.AltItemClick();
    EXPECT_EQ(prompter->messages(), (QStringList{QStringLiteral("Não é possivel excluir este lançamento"),
                                                 QStringLiteral("Não é possivel alterar este lançamento")}));
    EXPECT_EQ(tela.Itens_CDS->recordCount(), itens);

    const int antes = fol.recordCount();
    prompter->answerConfirm(true);
    tela.ExcluirFuncClick();
    EXPECT_EQ(fol.recordCount(), antes - 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = '132026' AND MATFUN = ?"), {matFun})
                  .toInt(),
              0);
}

// A hand item of the 13th included, altered and deleted on the screen: each change writes
// its "RDEMES" audit record with it; a refused change writes neither.
TEST_F(TelaDecimo, HandItemChangesWriteTheirAuditRecord)
{
    TFR_CalcDecimo tela(*dados, *calc);
    tela.SpinEdit1->setValue(2026);
    tela.Segunda->setChecked(true);
    ClientDataSet &fol = *dados->CDS_FolMes;
    fol.first();
    const int matFun = int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
    tela.CalculaUmClick();
    const auto registros = [&](int operacao) {
        return execLog(QStringLiteral("SELECT COUNT(*) FROM TAB_LOG WHERE NOMETABELA = 'RDEMES' AND MATFUN = ? "
                                      "AND TIPOMOV = ?"),
                       {matFun, operacao})
            .rows[0][0]
            .toInt();
    };
    // the pay-item look-up, played: item 117 chosen
    registerScreen(QStringLiteral("TFR_PesqRde"), [](QWidget *parent) -> QDialog * { return new QDialog(parent); });
    prompter->answerModal([this](QObject *) { return LocalizaRubrica(*dados, QStringLiteral("117")) ? 1 : 2; });
    prompter->answerInput(QStringLiteral("1"));
    prompter->answerInput(QStringLiteral("50,00"));
    tela.IncItemClick();
    unregisterScreen(QStringLiteral("TFR_PesqRde"));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = '132026' AND MATFUN = ? AND "
                                   "CODRDE = '117' AND TIPO = 1"),
                    {matFun})
                  .toInt(),
              1);
    EXPECT_EQ(registros(LogInclusao), 1);

    ASSERT_TRUE(tela.Itens_CDS->locate(QStringLiteral("CODRDE"), {QStringLiteral("117")}));
    prompter->answerInput(QStringLiteral("1"));
    prompter->answerInput(QStringLiteral("0"));  // refused: not above zero
    tela.AltItemClick();
    EXPECT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(registros(LogAlteracao), 0) << "a refused change leaves no record";
    ASSERT_TRUE(tela.Itens_CDS->locate(QStringLiteral("CODRDE"), {QStringLiteral("117")}));
    prompter->answerInput(QStringLiteral("1"));
    prompter->answerInput(QStringLiteral("60,00"));
    tela.AltItemClick();
    EXPECT_EQ(registros(LogAlteracao), 1);

    ASSERT_TRUE(tela.Itens_CDS->locate(QStringLiteral("CODRDE"), {QStringLiteral("117")}));
    prompter->answerConfirm(true);
    tela.ExcItemClick();
    EXPECT_EQ(registros(LogExclusao), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = '132026' AND MATFUN = ? AND "
                                   "CODRDE = '117'"),
                    {matFun})
                  .toInt(),
              0);
}

TEST_F(TelaDecimo, ASectorLeftOutLeavesTheListAndCalculaTodos)
{
    TFR_CalcDecimo tela(*dados, *calc);
    tela.SpinEdit1->setValue(2026);
    tela.Segunda->setChecked(true);
    ClientDataSet &fol = *dados->CDS_FolMes;
    const int todos = fol.recordCount();
    ASSERT_GT(todos, 0);
    const QString setor = fol.fieldByName(QStringLiteral("CODSET")).asString();
    const int doSetor =
        valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '132026' AND CODSET = ?"), {setor}).toInt();
    ASSERT_LT(doSetor, todos) << "the demo has employees in other sectors";
    ASSERT_TRUE(tela.Setores_CDS->locate(QStringLiteral("CODIGO"), {setor}));
    tela.MarcaSetorClick(false, TFR_CalcDecimo::AlcanceSetor::Um);
    EXPECT_EQ(fol.recordCount(), todos - doSetor);
    tela.CalculaTodosClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = '132026' AND MATFUN IN "
                                   "(SELECT MATFUN FROM FOLMES WHERE MESANO = '132026' AND CODSET = ?)"),
                    {setor})
                  .toInt(),
              0)
        << "a sector left out is not calculated";
    tela.MarcaSetorClick(false, TFR_CalcDecimo::AlcanceSetor::Todos);
    EXPECT_EQ(fol.recordCount(), 0);
    tela.MarcaSetorClick(true, TFR_CalcDecimo::AlcanceSetor::Todos);
    EXPECT_EQ(fol.recordCount(), todos);
}

} // namespace
