// A termination and the month around it, in the orders a clerk works in on the demo
// December: the month's payroll calculated before the termination is keyed, the termination
// form printed after the rights and after "Calcular", the 13th salary released before or
// after a termination, the FGTS fine shown for each cause. The result is the same whatever
// the order; where an order cannot go on, the message says what to do.
#include "app/ShellFixture.h"

#include "employees/screens/TelasPesquisa.h"
#include "events/Rescisao.h"
#include "events/screens/CalcDecimo.h"
#include "events/screens/PrintRescisao.h"
#include "events/screens/RescisaoDireitos.h"
#include "events/screens/Rescisoes.h"
#include "events/screens/TelasEvents.h"
#include "payroll/CalculoFolha.h"
#include "payroll/DecimoTerceiro.h"
#include "payroll/screens/CalcZuzaz.h"
#include "payroll/screens/LancamentosCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/DezembroDemo.h"
#include "support/RescisaoPelaTela.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace zuzaz::test {
namespace {

class OrdemDoEscriturario : public ShellFixture {
protected:
    // The termination forms the menu "Rescisão" printed, as text (page 1).
    QStringList trcts;

    void SetUp() override
    {
        ShellFixture::SetUp();
        demo();
        preparaDezembroDemo(*dados);
        Sessao &s = sessao();
        s.NivelUsuario = 9;
        s.CodUsuario = 1;
        s.UsuCalculos = QStringLiteral("S");
        // the form the menu opens, kept as text instead of a preview
        registerAction(QStringLiteral("TFR_PrintRescisaoNovo"), [this](QWidget *, const QVariantMap &a) -> QVariant {
            TFR_PrintRescisaoNovo f(dados->TOLV.connection());
            if (!f.abre({a.value(QStringLiteral("EMPRESA")).toInt(), a.value(QStringLiteral("CODIGO")).toInt(),
                         a.value(QStringLiteral("VIARES")).toInt()}))
                return false;
            f.RLReport1->setPrintMoment(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
            trcts << f.RLReport1->prepare().pageTexts(1).join(QLatin1Char('|'));
            return true;
        });
        registraTelasPesquisa();
        registraTelasEvents();
    }
    void TearDown() override
    {
        unregisterAction(QStringLiteral("TFR_PrintRescisaoNovo"));
        ShellFixture::TearDown();
    }

    ClientDataSet &cds() { return *dados->CDS_Rescisoes; }

    // The notice given and indemnified on `data` (the employee chosen in the search by his
    // code, as the clerk does: the list may still hold what another screen left in it, the
    // payroll calculation its last employee), the termination generated from it ("Gerar")
    // with the cause, saved, and its rights confirmed, valued and written.
    void keyTermination(TFR_Rescisoes &tela, int matFun, const QDate &data, int causa)
    {
        digitaRescisao(tela, *dados, prompter, matFun, data, causa);
    }

    // code -> "quantity/value" of the termination's items.
    std::map<QString, QString> itens(int matFun)
    {
        std::map<QString, QString> m;
        for (const auto &r : exec(QStringLiteral("select codrde, quant, valor from rderes where codigo = ? and "
                                                 "empresa = 1 and viares = 1 and tipolan = 0"),
                                  {matFun})
                                 .rows)
            m[r[0].toString().trimmed()] = Currency::fromVariant(r[1])->toPlainText(0) + QLatin1Char('/') +
                                           Currency::fromVariant(r[2])->toPlainText(2);
        return m;
    }
    int statusRescisao(int matFun)
    {
        return scalar(QStringLiteral("select status from rescisoes where codigo = ? and empresa = 1 and viares = 1"),
                      {matFun})
            .toInt();
    }
    QAction *menuRescisao(TFR_Rescisoes &tela)
    {
        for (QAction *a : tela.MenuImprimir->actions())
            if (a->text() == QStringLiteral("Rescisão"))
                return a;
        return nullptr;
    }
};

// December is calculated with "Calcular Todos"; Pedro Henrique Alves (6, 4,750.00) is then
// dismissed without cause, the notice indemnified, leaving on 11/12. His termination pays
// the 11 days of December up to the exit (CLT arts. 459 and 477), although the month's
// payroll still pays him 30: the release of the termination waits, saying where and how to
// delete his lines of the month; once they are gone it goes through without the
// termination being made again. A "Dias Salário" typed by the clerk is what "Calcular" pays.
TEST_F(OrdemDoEscriturario, ATerminationKeyedAfterTheMonthsPayrollPaysItsSalaryDays)
{
    ASSERT_FALSE(CalculoFolha(*dados, *calc).CalculaTodos().interrompido);
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from rdemes where matfun = 6 and empresa = 1 and mesano = '122026' "
                                    "and codrde = '101'"))
                  .toInt(),
              1)
        << "the month's payroll pays his December";

    TFR_Rescisoes tela;
    tela.resize(1366, 768);
    tela.show();
    ASSERT_NO_FATAL_FAILURE(keyTermination(tela, 6, QDate(2026, 12, 11), 2));
    EXPECT_EQ(cds().fieldByName(QStringLiteral("DIASSALARIO")).asInteger(), 11);
    // 4,750.00 / 30 x 11
    EXPECT_EQ(itens(6)[QStringLiteral("101")], QStringLiteral("11/1741.67"));

    tela.BTLibClick();
    EXPECT_EQ(statusRescisao(6), 0);
    const QString recusa = prompter->messages().last();
    EXPECT_TRUE(recusa.startsWith(TextoExcluaFolha)) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("6 - PEDRO HENRIQUE ALVES ainda está na folha de 12/2026")))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("\"Funcionário na folha\" com \"Excluir\""))) << recusa.toStdString();
    EXPECT_FALSE(recusa.contains(QStringLiteral("Recalcular"))) << "his month was calculated, not released";

    // as told: his lines of the month deleted on the payroll screen
    TFR_CalcZuzaz folha(*dados, *calc);
    folha.show();
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {6}));
    auto *painel = folha.findChild<PainelLancamentos *>();
    ASSERT_NE(painel, nullptr);
    prompter->answerConfirm(true);
    painel->BTExc->click();
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from folmes where matfun = 6 and mesano = '122026'")).toInt(), 0);

    // "Calcular" on the termination as it is: the 11 days stay paid
    ASSERT_TRUE(cds().locate(QStringLiteral("CODIGO;VIARES"), {6, 1}));
    tela.BtCal1Click();
    EXPECT_EQ(itens(6)[QStringLiteral("101")], QStringLiteral("11/1741.67"));

    // the clerk corrects the days by hand: "Calcular" pays what he typed
    tela.BTAltClick();
    ASSERT_EQ(cds().state(), DataSetState::Edit);
    cds().fieldByName(QStringLiteral("DIASSALARIO")).setAsInteger(9);
    tela.BTSalClick();
    EXPECT_EQ(itens(6)[QStringLiteral("101")], QStringLiteral("11/1741.67")) << "saved, not yet calculated";
    tela.BTLibClick();
    EXPECT_EQ(statusRescisao(6), 0) << "changed since its calculation";
    EXPECT_EQ(prompter->messages().last(),
              QStringLiteral("A rescisão de 6 - PEDRO HENRIQUE ALVES foi alterada depois do último cálculo: pressione "
                             "\"Calcular\" antes de liberar."));
    tela.BtCal1Click();
    EXPECT_EQ(itens(6)[QStringLiteral("101")], QStringLiteral("9/1425.00"));  // 4,750.00 / 30 x 9
    // the balance for termination purposes was never typed: asked, then the release itself
    prompter->answerConfirm(true);
    prompter->answerConfirm(true);
    tela.BTLibClick();
    EXPECT_EQ(prompter->questions().size(), 3);
    EXPECT_EQ(statusRescisao(6), 1) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

// The termination form printed right after the rights were written ("Gerar", "Salvar")
// is the one printed after "Calcular": the rights end with the same calculation. A
// termination changed afterwards (an item deleted) is neither printed nor released until
// it is calculated again.
TEST_F(OrdemDoEscriturario, TheFormAfterTheRightsIsTheFormAfterCalcular)
{
    exec(QStringLiteral("delete from folmes where matfun = 6 and empresa = 1"));
    TFR_Rescisoes tela;
    tela.resize(1366, 768);
    tela.show();
    ASSERT_NO_FATAL_FAILURE(keyTermination(tela, 6, QDate(2026, 12, 11), 2));
    // the balance for termination purposes typed, so no question stands before the form
    tela.BTAltClick();
    cds().fieldByName(QStringLiteral("SALDO_RESCISAO")).setAsCurrency(Currency::fromInt(9000));
    tela.BTSalClick();
    QAction *imprime = menuRescisao(tela);
    ASSERT_NE(imprime, nullptr);
    imprime->trigger();
    ASSERT_EQ(trcts.size(), 1) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const auto depoisDosDireitos = itens(6);
    // the 13th of the exit and its taxes are there before any "Calcular"
    EXPECT_TRUE(depoisDosDireitos.count(QStringLiteral("003")));
    EXPECT_TRUE(depoisDosDireitos.count(QStringLiteral("536")));
    EXPECT_TRUE(depoisDosDireitos.count(QStringLiteral("501")));

    tela.BtCal1Click();
    EXPECT_EQ(itens(6), depoisDosDireitos);
    imprime->trigger();
    ASSERT_EQ(trcts.size(), 2);
    EXPECT_EQ(trcts[1], trcts[0]);

    // an item of the rights deleted by hand: the form and the release wait for "Calcular"
    ASSERT_TRUE(dados->CDS_RdeRes->locate(QStringLiteral("CODRDE"), {QStringLiteral("008")}));
    prompter->answerConfirm(true);
    tela.BTExcRdeClick();
    ASSERT_FALSE(itens(6).count(QStringLiteral("008")));
    const QString recusa = QStringLiteral("A rescisão de 6 - PEDRO HENRIQUE ALVES foi alterada depois do último "
                                          "cálculo: pressione \"Calcular\" antes de %1.");
    imprime->trigger();
    EXPECT_EQ(trcts.size(), 2);
    EXPECT_EQ(prompter->messages().last(), recusa.arg(QStringLiteral("imprimir")));
    tela.BTLibClick();
    EXPECT_EQ(prompter->messages().last(), recusa.arg(QStringLiteral("liberar")));
    EXPECT_EQ(statusRescisao(6), 0);

    tela.BtCal1Click();
    imprime->trigger();
    ASSERT_EQ(trcts.size(), 3);
    EXPECT_NE(trcts[2], trcts[0]) << "the vacation of the notice's projection is no longer paid";
}

// The FGTS fine on the screen reads the cause's own eSocial reason: 40 % on a dismissal
// without cause and the exoneration of a commissioned post (Lei 8.036/1990 art. 18 §1º),
// 20 % on mutual fault (§2º) and on an agreement (CLT art. 484-A I b), none on a
// resignation. Without the balance for termination purposes the screen says the fine
// covers the termination's own deposits only, and the form and the release ask first.
TEST_F(OrdemDoEscriturario, TheFgtsFineIsTheCausesAndAMissingBalanceIsSaid)
{
    struct Caso {
        int causa;
        const char *rotulo;
    };
    const Caso casos[] = {{2, "Multa FGTS 40 %"}, {10, "Multa FGTS 40 %"}, {5, "Multa FGTS 20 %"},
                          {8, "Multa FGTS 20 %"}, {4, "Multa FGTS: a causa não tem multa"}};
    int matFun = 1;
    for (const Caso &c : casos) {
        // the agreement (employee 4) without the balance for termination purposes typed
        exec(QStringLiteral("insert into rescisoes (codigo, empresa, viares, status, mesano, codaft, aviso, saida, "
                            "saldo_rescisao) values (?, 1, 1, 0, '122026', ?, '2026-12-01', '2026-12-11', ?)"),
             {matFun, c.causa, c.causa == 8 ? 0 : 5000});
        ++matFun;
    }
    exec(QStringLiteral("delete from folmes where matfun = 4 and empresa = 1"));
    TFR_Rescisoes tela;
    tela.resize(1366, 768);
    tela.show();
    tela.DTIni->setDate(QDate(2026, 12, 1));
    tela.DTFim->setDate(QDate(2026, 12, 31));
    tela.BTFiltrarClick();
    matFun = 1;
    for (const Caso &c : casos) {
        ASSERT_TRUE(cds().locate(QStringLiteral("CODIGO"), {matFun}));
        tela.mostraMultaFGTS();
        EXPECT_TRUE(tela.LBMultaFGTS->text().startsWith(QString::fromUtf8(c.rotulo)))
            << "cause " << c.causa << ": " << tela.LBMultaFGTS->text().toStdString();
        EXPECT_EQ(tela.LBMultaFGTS->text().contains(QStringLiteral("não foi informado")), c.causa == 8);
        ++matFun;
    }

    // the agreement without the balance typed
    ASSERT_TRUE(cds().locate(QStringLiteral("CODIGO"), {4}));
    tela.mostraMultaFGTS();
    const QString aviso = AvisoSaldoFgts(20, Currency());
    EXPECT_TRUE(aviso.contains(QStringLiteral("a multa de 20 % cobre só os depósitos desta rescisão")));
    EXPECT_TRUE(tela.LBMultaFGTS->text().startsWith(QStringLiteral("Multa FGTS 20 %")));
    EXPECT_TRUE(tela.LBMultaFGTS->text().endsWith(aviso)) << tela.LBMultaFGTS->text().toStdString();
    QAction *imprime = menuRescisao(tela);
    ASSERT_NE(imprime, nullptr);
    prompter->answerConfirm(false);
    imprime->trigger();
    EXPECT_TRUE(trcts.isEmpty());
    EXPECT_EQ(prompter->questions().last(), aviso + QStringLiteral(" Imprimir assim mesmo?"));
    prompter->answerConfirm(false);
    tela.BTLibClick();
    EXPECT_EQ(prompter->questions().last(), aviso + QStringLiteral(" Liberar assim mesmo?"));
    EXPECT_EQ(statusRescisao(4), 0);
    prompter->answerConfirm(true);
    imprime->trigger();
    EXPECT_EQ(trcts.size(), 1);
}

// --- the 13th salary and a termination in the year ----------------------------------------

class DecimoERescisao : public OrdemDoEscriturario {
protected:
    // The second instalment of 2026 chosen on the 13th screen (its run made when missing).
    void segundaParcela(TFR_CalcDecimo &decimo)
    {
        decimo.SpinEdit1->setValue(2026);
        decimo.Segunda->setChecked(true);
    }
    int noDecimo(int matFun, const char *tabela)
    {
        return scalar(QStringLiteral("select count(*) from %1 where matfun = ? and empresa = 1 and mesano = '132026'")
                          .arg(QString::fromLatin1(tabela)),
                      {matFun})
            .toInt();
    }
};

// Pedro's termination is keyed first (not released): the 13th run leaves him out and names
// him, its count counts those it calculated, and releasing the run pays him nothing; his
// termination pays his 13th (Lei 4.090/1962 art. 3º).
TEST_F(DecimoERescisao, ATerminationKeyedFirstTakesTheEmployeeOutOfTheRun)
{
    exec(QStringLiteral("delete from folmes where matfun = 6 and empresa = 1 and mesano = '122026'"));
    {
        TFR_Rescisoes tela;
        tela.show();
        ASSERT_NO_FATAL_FAILURE(keyTermination(tela, 6, QDate(2026, 12, 11), 2));
        EXPECT_EQ(itens(6)[QStringLiteral("003")], QStringLiteral("11/4354.17"));  // 4,750.00 / 12 x 11
        tela.BTFecClick();
    }
    TFR_CalcDecimo decimo(*dados, *calc);
    decimo.show();
    segundaParcela(decimo);
    const int cabecalhos = scalar(QStringLiteral("select count(*) from folmes where mesano = '132026'")).toInt();
    ASSERT_EQ(noDecimo(6, "folmes"), 1) << "not released, he is still in the company";
    decimo.CalculaTodosClick();
    EXPECT_EQ(prompter->messages().last(),
              QStringLiteral("Cálculo concluído: %1 funcionário(s) calculado(s).\n\n").arg(cabecalhos - 1) +
                  TextoDeixadosPorRescisao({QStringLiteral("6 - PEDRO HENRIQUE ALVES (saída em 11/12/2026)")}));
    EXPECT_EQ(noDecimo(6, "folmes"), 0);
    EXPECT_EQ(noDecimo(6, "rdemes"), 0);
    prompter->answerConfirm(true);
    decimo.LiberaTodosClick();
    EXPECT_EQ(noDecimo(6, "folgeral") + noDecimo(6, "rdegeral"), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from folgeral where mesano = '132026'")).toInt(), cabecalhos - 1);
}

// The run calculated before the termination is keyed, released after: the release leaves
// Pedro's header and names him. Released before it, the termination counts the 13th paid
// (no twelfth of 13th on it) and the run's release can no longer be undone.
TEST_F(DecimoERescisao, TheRunReleasedBeforeOrAfterTheTerminationPaysThe13thOnce)
{
    exec(QStringLiteral("delete from folmes where matfun = 6 and empresa = 1 and mesano = '122026'"));
    TFR_CalcDecimo decimo(*dados, *calc);
    decimo.show();
    segundaParcela(decimo);
    decimo.CalculaTodosClick();
    ASSERT_EQ(noDecimo(6, "rdemes") > 0, true);
    {
        TFR_Rescisoes tela;
        tela.show();
        ASSERT_NO_FATAL_FAILURE(keyTermination(tela, 6, QDate(2026, 12, 11), 2));
        tela.BTFecClick();
    }
    segundaParcela(decimo);
    prompter->answerConfirm(true);
    decimo.LiberaTodosClick();
    EXPECT_EQ(noDecimo(6, "folgeral"), 0) << "his termination pays his 13th";
    EXPECT_TRUE(prompter->messages().last().startsWith(
        TextoDeixadosPorRescisao({QStringLiteral("6 - PEDRO HENRIQUE ALVES (saída em 11/12/2026)")})))
        << prompter->messages().last().toStdString();
}

TEST_F(DecimoERescisao, TheRunReleasedFirstIsDeductedByTheTermination)
{
    exec(QStringLiteral("delete from folmes where matfun = 6 and empresa = 1 and mesano = '122026'"));
    TFR_CalcDecimo decimo(*dados, *calc);
    decimo.show();
    segundaParcela(decimo);
    decimo.CalculaTodosClick();
    prompter->answerConfirm(true);
    decimo.LiberaTodosClick();
    ASSERT_EQ(noDecimo(6, "folgeral"), 1);
    {
        TFR_Rescisoes tela;
        tela.show();
        ASSERT_NO_FATAL_FAILURE(keyTermination(tela, 6, QDate(2026, 12, 11), 2));
        // the run paid 12/12 of 2026: the exit's 11 twelfths are paid already, and so is the advance
        EXPECT_FALSE(itens(6).count(QStringLiteral("003")));
        EXPECT_FALSE(itens(6).count(QStringLiteral("522")));
        tela.BTFecClick();
    }
    segundaParcela(decimo);
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {6}));
    prompter->answerConfirm(true);
    decimo.RecalcularClick();
    EXPECT_EQ(prompter->messages().last(),
              QStringLiteral("6 - PEDRO HENRIQUE ALVES (saída em 11/12/2026) tem rescisão no ano, que conta este 13º "
                             "salário como pago: exclua a rescisão antes de recalcular o 13º."));
    EXPECT_EQ(noDecimo(6, "folgeral"), 1);
}

} // namespace
} // namespace zuzaz::test
