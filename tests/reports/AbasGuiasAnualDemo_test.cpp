// The report centre's "DARF IR/PIS", "Planilha Anual" and "Checagem" tabs used on the demo
// company's released December, as a clerk goes through them.
#include "RelatoriosDezembroDemo.h"
#include "TextosRelatorio.h"

#include "data/Dados1.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "reports/GuiasRecolhimento.h"
#include "reports/PlanilhaAnual.h"
#include "reports/screens/PrintConferencia.h"
#include "reports/screens/PrintDARF.h"
#include "reports/screens/RelZuzaz.h"
#include "reports/screens/RelZuzazAnual.h"
#include "reports/screens/RelZuzazGuias.h"
#include "platform/widgets/DBRadioGroup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

// Runs the tabs over the base fixture's demo data. The fixture owns the two modules it adds, while
// the process-wide pointers only borrow them and the base fixture's modules, so they are valid
// between SetUp and TearDown and not beyond.
class AbasDemo : public RelatoriosDezembroDemo {
protected:
    std::unique_ptr<TDMdados1> dados1;
    std::unique_ptr<TDadosTerc> terc;

    void SetUp() override
    {
        RelatoriosDezembroDemo::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // lines below would go on to dereference a module that may not have been created.
        if (HasFatalFailure())
            return;
        dados1 = std::make_unique<TDMdados1>(*dados);
        terc = std::make_unique<TDadosTerc>(*dados);
        DMDados = dados.get();
        DMdados1 = dados1.get();
        DadosTerc = terc.get();
        FuncCalc_DM = calc.get();
        DMRelat = relat.get();
    }
    void TearDown() override
    {
        // The global pointers are cleared before their modules are destroyed, so none is left
        // dangling. The base TearDown comes last because both modules here were built on *dados.
        // After an early return from SetUp the resets simply act on empty pointers.
        DMRelat = nullptr;
        FuncCalc_DM = nullptr;
        DadosTerc = nullptr;
        DMdados1 = nullptr;
        DMDados = nullptr;
        terc.reset();
        dados1.reset();
        RelatoriosDezembroDemo::TearDown();
    }
    // The query must return at least one row; only its first column is read.
    QVariant valor(const QString &sql) { return dados->TOLV.connection().execute(sql).rows.at(0)[0]; }
    // A result that does not convert to money counts as zero, such as the NULL that SUM gives over
    // no rows.
    Currency soma(const QString &sql) { return Currency::fromVariant(valor(sql)).value_or(Currency()); }
    // Without ZUZAZ_SCREENSHOT_DIR this only processes pending events and writes no image.
    static void tela(QWidget &w, const char *nome)
    {
        QCoreApplication::processEvents();   // the layout follows the buttons shown and hidden
        if (const QString dir = qEnvironmentVariable("ZUZAZ_SCREENSHOT_DIR"); !dir.isEmpty())
            w.grab().save(QDir(dir).filePath(QString::fromLatin1(nome) + QStringLiteral(".png")));
    }
    // The cast is unchecked, so the object name and T must agree. A missing object gives null,
    // which is why callers assert the result before using it.
    template <class T> static T *aba(QWidget &w, const char *nome)
    {
        return static_cast<T *>(w.findChild<QObject *>(QString::fromLatin1(nome)));
    }
};

// One continuous session: each step relies on the rows, the chosen DARF kind and the edit state
// left by the steps before it, so the order of the calls matters.
TEST_F(AbasDemo, DarfTabGeneratesComputesAndPreparesTheGuides)
{
    TFR_RelZuzaz centro;
    centro.resize(1366, 768);
    centro.show();
    auto *darf = aba<AbaGuiasDarf>(centro, "AbaGuiasDarf");
    ASSERT_TRUE(darf);
    centro.PageControl1->setCurrentWidget(centro.GUIAS);
    EXPECT_EQ(darf->Guias_CDS->recordCount(), 0);
    EXPECT_TRUE(darf->GerGuia->isVisibleTo(&centro));
    darf->CalGuiaClick();   // nothing to compute before the rows exist
    EXPECT_EQ(prompter->messages(),
              QStringList{QString::fromUtf8("O mês não tem os dados de recolhimento: use 'Gerar' antes de calcular.")});
    // Emptied so that the later check for no messages covers only generating, computing and the
    // first DARF.
    prompter->clear();

    darf->GerGuiaClick();
    // The company gets thirteen rows in the table, while the tab's dataset holds a single one.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM GUIAS_REC WHERE EMPRESA = 1")).toInt(), 13);
    ASSERT_EQ(darf->Guias_CDS->recordCount(), 1);
    EXPECT_FALSE(darf->GerGuia->isVisibleTo(&centro));

    darf->CalGuiaClick();
    // The expected amounts are worked out from the payroll tables with separate SQL, not read back
    // from the tab.
    const Currency irrfFolha = soma(QStringLiteral("SELECT SUM(IRRF) FROM FOLGERAL WHERE MESANO = '122026' AND EMPRESA = 1"));
    // Earnings minus deductions over the items flagged for PIS: a flagged earning of 1000.00 and a
    // flagged deduction of 50.00 give a base of 950.00.
    const Currency basePis = soma(QStringLiteral(
        "SELECT SUM(R.VALREM - R.VALDES) FROM RDEGERAL R JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA"
        " WHERE R.MESANO = '122026' AND R.EMPRESA = 1 AND T.INC_PIS = 'S'"));
    // Both must be above zero, or the equalities below could pass with nothing computed.
    ASSERT_GT(irrfFolha, Currency());
    ASSERT_GT(basePis, Currency());
    const auto guia = dados->TOLV.connection().execute(
        QStringLiteral("SELECT IRRF_VALOR, IRRF_TOTAL, PIS_BASE, PIS_VALOR, IRRF_VENC FROM GUIAS_REC"
                       " WHERE EMPRESA = 1 AND MESANO = '122026'"));
    EXPECT_EQ(Currency::fromVariant(guia.rows[0][0]), irrfFolha);
    // No fine has been entered yet, so the total equals the plain value.
    EXPECT_EQ(Currency::fromVariant(guia.rows[0][1]), irrfFolha);
    EXPECT_EQ(Currency::fromVariant(guia.rows[0][2]), basePis);
    EXPECT_EQ(Currency::fromVariant(guia.rows[0][3]), basePis.percent(soma(QStringLiteral("SELECT PERC_PIS FROM EMPRESA WHERE CODIGO = 1"))));
    EXPECT_EQ(guia.rows[0][4].toDate(), QDate(2027, 1, 20));

    // the payroll IRRF DARF: payroll and terminations of the month, due on the parameter's day
    darf->RadioGroup3Click(0);
    // The DARF adds terminations to the payroll tax, unlike the stored IRRF_VALOR checked above.
    // COALESCE covers a month with no terminations.
    const Currency irrfMes = irrfFolha + soma(QStringLiteral("SELECT COALESCE(SUM(IRRF), 0) FROM RESCISOES WHERE MESANO = '122026' AND EMPRESA = 1"));
    EXPECT_EQ(darf->DARF_CDS->fieldByName(QStringLiteral("VALOR")).asCurrency(), irrfMes);
    EXPECT_EQ(darf->DARF_CDS->fieldByName(QStringLiteral("CODREC")).asString(), QStringLiteral("0561"));
    EXPECT_EQ(darf->DARF_CDS->fieldByName(QStringLiteral("VENCTO")).asDate(), QDate(2027, 1, 20));
    // The DARF row is still being inserted, not posted, and printing is hidden at this point.
    EXPECT_EQ(darf->DARF_CDS->state(), DataSetState::Insert);
    EXPECT_FALSE(darf->ImpGuia->isVisibleTo(&centro));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    // the providers' kind has no due-day parameter in the demo
    darf->RadioGroup3Click(3);
    // The payroll kind left no message, so this one comes from the providers' kind alone.
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Dia de Vencimento do IR Terceiros não definido nos parametros do sistema")});
    darf->RadioGroup3Click(2);
    EXPECT_EQ(darf->DARF_CDS->fieldByName(QStringLiteral("CODREC")).asString(), QStringLiteral("8301"));
    // The kind is passed as an argument; the group itself ends with no item selected.
    EXPECT_EQ(darf->RadioGroup3->itemIndex(), -1);

    // 'Alterar' then 'Salvar': a fine typed goes into the total; printing is offered again
    darf->AltGuiaClick();
    EXPECT_TRUE(darf->SalGuia->isVisibleTo(&centro));
    // The fine is written to the dataset field, and saving must recompute the total: a tax of
    // 100.00 would become 103.50.
    darf->Guias_CDS->fieldByName(QStringLiteral("IRRF_MULTA")).setAsCurrency(*Currency::parse(QStringLiteral("3.50")));
    darf->SalGuiaClick();
    EXPECT_TRUE(darf->ImpGuia->isVisibleTo(&centro));
    EXPECT_EQ(soma(QStringLiteral("SELECT IRRF_TOTAL FROM GUIAS_REC WHERE EMPRESA = 1 AND MESANO = '122026'")),
              irrfFolha + *Currency::parse(QStringLiteral("3.50")));
    darf->DARF_CDS->fieldByName(QStringLiteral("NUMREF")).setAsString(QStringLiteral("12345"));
    tela(centro, "relzuzaz_darf");

    // The PIS kind chosen before the edit is still the current DARF after saving, so its title,
    // revenue code and due date are expected here.
    const DadosDarf d = darf->darfParaImprimir();
    EXPECT_EQ(d.titulo, QStringLiteral("DARF PIS - Zuzaz 12/2026"));
    EXPECT_EQ(d.codReceita, QStringLiteral("8301"));
    EXPECT_EQ(d.vencimento, QDate(2027, 1, 25));
    TFR_PrintDARF pis(d);
    gravaPdfSePedido(pis.RLReport1, "darf_pis_demo");
    // Choosing the payroll kind again replaces the DARF data; the PIS form was already built from
    // its own DadosDarf.
    darf->RadioGroup3Click(0);
    TFR_PrintDARF irrf(darf->darfParaImprimir());
    EXPECT_EQ(irrf.DARF1->caption(), QStringLiteral("DARF"));
    gravaPdfSePedido(irrf.RLReport1, "darf_irrf_demo");

    // the month has its rows now: 'Gerar' is not offered, and refused if asked
    prompter->clear();
    // Calls the generator directly, past the hidden button. A non-empty result is the refusal.
    EXPECT_FALSE(GeraGuiasAno(dados->TOLV.connection(), 1, QStringLiteral("122026")).isEmpty());
}

// Builds the sheet, checks it against the payroll history, prints it in two forms, then runs the
// check before and after spoiling one header. The spoiling comes last because it changes the
// stored payroll that the earlier steps compare with.
TEST_F(AbasDemo, AnnualSheetAndCheckOnTheDemo)
{
    TFR_RelZuzaz centro;
    centro.resize(1366, 768);
    centro.show();
    auto *anual = aba<AbaPlanilhaAnual>(centro, "AbaPlanilhaAnual");
    ASSERT_TRUE(anual);
    centro.PageControl1->setCurrentWidget(centro.TabSheet4);
    // Item 1 is the choice whose monthly values are compared with BRUTO below.
    anual->RadioGroup9->setItemIndex(1);
    // The month indexes count from zero, so 10 and 11 are November and December, the NOV and DEZ
    // columns used for DIF.
    anual->Mes1->setCurrentIndex(10);
    anual->Mes2->setCurrentIndex(11);
    anual->BitBtn20Click();
    ClientDataSet &p = *anual->ResumoAnual1_CDS;
    ASSERT_GT(p.recordCount(), 0);
    EXPECT_TRUE(anual->PainelImpressao->isVisibleTo(&centro));
    // twelve months of each employee = his history rows of the year's months
    for (p.first(); !p.eof(); p.next()) {
        Currency meses;
        for (int m = 0; m < 12; ++m)
            meses += p.fieldByName(ColunaMesPlanilha(m)).asCurrency();
        // MESANO is month then year as text: positions 3 to 6 of '122026' give '2026'. The text
        // comparison with '13' keeps months 01 to 12, since '122026' sorts before '13' while
        // '132026' sorts after it.
        const auto h = dados->TOLV.connection().execute(
            QStringLiteral("SELECT SUM(BRUTO) FROM FOLGERAL WHERE EMPRESA = 1 AND MATFUN = ?"
                           " AND SUBSTRING(MESANO FROM 3 FOR 4) = '2026' AND MESANO < '13'"),
            {p.fieldByName(QStringLiteral("MATFUN")).value()});
        // An employee with no history sum is expected to have months adding up to zero.
        EXPECT_EQ(meses, Currency::fromVariant(h.rows.at(0)[0]).value_or(Currency()));
        // The difference is the first month minus the second: 1000.00 in November and 1200.00 in
        // December give -200.00.
        EXPECT_EQ(p.fieldByName(QStringLiteral("DIF")).asCurrency(),
                  p.fieldByName(QStringLiteral("NOV")).asCurrency() - p.fieldByName(QStringLiteral("DEZ")).asCurrency());
    }
    tela(centro, "relzuzaz_planilha_anual");
    // the value choice hides the print panel until the sheet is built again
    anual->RadioGroup9->setItemIndex(2);
    anual->RadioGroup9Click();
    EXPECT_FALSE(anual->PainelImpressao->isVisibleTo(&centro));
    // Goes back to the gross choice and rebuilds, so the forms below print that sheet rather than
    // one left behind by the changed choice.
    anual->RadioGroup9->setItemIndex(1);
    anual->BitBtn20Click();

    // Sorting by section, sector and name keeps the rows of one sector together for both forms.
    p.setIndexFieldNames(QStringLiteral("CODSEC;CODSET;NOME"));
    for (const char *nome : {"TFR_PrintCompara", "TFR_PrintComp"})
        EXPECT_TRUE(imprimeFormConferencia(*dados, QString::fromLatin1(nome),
                                           {{QStringLiteral("Lista"), QVariant::fromValue<QObject *>(&p)},
                                            {QStringLiteral("Referencia"), QStringLiteral("PLANILHA ZUZAZ DO ANO - ") + anual->ano()},
                                            {QStringLiteral("Contratos"), anual->linhaContratos()},
                                            {QStringLiteral("Mes1"), 10},
                                            {QStringLiteral("Mes2"), 11}},
                                           [&](report::Report &r) {
                                               // The callback receives the finished report; the
                                               // form's name picks the file name, so the two
                                               // outputs do not overwrite each other.
                                               gravaPdfSePedido(&r, nome == QLatin1String("TFR_PrintComp")
                                                                        ? "planilha_anual_comparativo_demo"
                                                                        : "planilha_anual_demo");
                                           }));
    EXPECT_TRUE(anual->linhaContratos().startsWith(QStringLiteral("TIPO DE CONTRATO >> ")));
    EXPECT_TRUE(anual->linhaContratos().endsWith(QStringLiteral(" - ")));

    // the check: the demo's released month adds up, the two links of one CPF too; a header
    // changed by hand does not add up
    auto *checagem = aba<AbaChecagem>(centro, "AbaChecagem");
    ASSERT_TRUE(checagem);
    centro.PageControl1->setCurrentWidget(centro.TabSheet9);
    // An empty list means that no payroll failed the check.
    EXPECT_EQ(checagem->checa(), QStringList());
    ClientDataSet &fol = *relat->CDS_Zuzaz;
    fol.first();
    const qint64 matfun = fol.fieldByName(QStringLiteral("MATFUN")).asInteger();
    const QString nome = fol.fieldByName(QStringLiteral("NOME")).asString().trimmed();
    // Only the header's gross goes up by 1; the items keep their values, so the two no longer
    // agree.
    dados->TOLV.connection().execute(
        QStringLiteral("UPDATE FOLGERAL SET BRUTO = BRUTO + 1 WHERE EMPRESA = 1 AND MESANO = '122026' AND MATFUN = ?"), {matfun});
    // The update went straight to the database, so the list in memory is loaded again to carry the
    // changed header.
    ASSERT_GT(CarregaFolhaRelatorio(*relat, Mes), 0);
    const QString msg = QStringLiteral("Verifique a folha de - ") + QString::number(matfun) + QLatin1Char('-') + nome;
    // One changed header is reported twice with the same text, and the button below must show both
    // messages.
    EXPECT_EQ(checagem->checa(), (QStringList{msg, msg}));
    checagem->BitBtn16Click();
    EXPECT_EQ(prompter->messages().count(msg), 2);
    tela(centro, "relzuzaz_checagem");
}

} // namespace
