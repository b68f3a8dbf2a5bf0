// The 13th-salary screen on the demo December: the run made at the choice of the
// instalment, calculated and released from the screen, and the shared payroll list given
// back to the month when the screen closes.
#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/ItemMes.h"
#include "data/ModuloDadosFixture.h"
#include "events/screens/CalcDecimo.h"
#include "payroll/FuncCalc.h"
#include "platform/db/Schema.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/DezembroDemo.h"

#include <QDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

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
