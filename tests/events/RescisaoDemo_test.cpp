// A termination on the demo company as a clerk makes it: the notice, the termination made
// from it, the rights of the cause, the calculation and the release.
// ZUZAZ_TELAS_PNG=<folder> saves the screens on the way.
#include "app/ShellFixture.h"

#include "employees/screens/TelasPesquisa.h"
#include "events/AvisoPrevio.h"
#include "events/Rescisao.h"
#include "events/screens/RescisaoDireitos.h"
#include "events/screens/PrintRescisao.h"
#include "events/screens/Rescisoes.h"
#include "events/screens/TelasEvents.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/TextoInteiro.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

namespace zuzaz::test {
namespace {

class RescisaoDemo : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        demo();
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.MesAno = QStringLiteral("122026");
        s.NumTabParametros = scalar(QStringLiteral("SELECT TABPARAMETROS FROM EMPRESA WHERE CODIGO = 1")).toInt();
        s.NumTabSalarios = 1;
        registraTelasPesquisa();
        registraTelasEvents();
    }
    // Pedro Henrique Alves (6), dismissed without cause (2) on 10/12/2026 from his
    // indemnified notice, the balance for termination purposes typed as given, saved with
    // the rights left for later; the screen at the clerk's 1366x768.
    // Pedro dismissed without cause; with `direitos` the clerk works out and keeps the
    // termination's rights in their dialog (salary days, notice, vacation, 13th).
    void demitePedro(TFR_Rescisoes &tela, const Currency &saldo, bool direitos = false)
    {
        exec(QStringLiteral("delete from folmes where matfun = 6 and empresa = 1"));
        exec(QStringLiteral("insert into rescisao_aviso (matfun, empresa, data_aviso, data_saida, dias_aviso, "
                            "tipo_aviso, ind_cump) values (6, 1, '2026-12-10', '2027-01-12', 33, '0', '4')"));
        tela.resize(1366 - 16, 768 - 40);
        tela.show();
        ClientDataSet &cds = *dados->CDS_Rescisoes;
        tela.PageControl1->setCurrentWidget(tela.TabAviso);
        tela.BTExecutarClick();
        ASSERT_TRUE(tela.Aviso_CDS->locate(QStringLiteral("MATFUN"), {6}));
        tela.BTGerarClick();
        ASSERT_EQ(cds.state(), DataSetState::Insert);
        cds.fieldByName(QStringLiteral("CODAFT")).setAsInteger(2);
        tela.DBCODAFTExit();
        cds.fieldByName(QStringLiteral("SALDO_RESCISAO")).setAsCurrency(saldo);
        prompter->answerModal([direitos](QObject *form) {
            auto *d = qobject_cast<TFR_RescisaoDireitos *>(form);
            if (!direitos || !d)
                return int(mrCancel);
            d->BTConfirmarClick();
            d->BTCalcularClick();
            d->BTGravarClick();
            return d->gravou() ? int(mrOk) : int(mrCancel);
        });
        tela.BTSalClick();
        ASSERT_EQ(cds.state(), DataSetState::Browse);
        ASSERT_EQ(cds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 6);
    }
    void foto(QWidget *w, const char *nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_TELAS_PNG");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        w->grab().save(QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".png")));
    }
};

TEST_F(RescisaoDemo, NoticeTerminationRightsCalculationAndRelease)
{
    // Pedro Henrique Alves (6), admitted 03/02/2025, 4,750.00, dismissed without cause with
    // the notice indemnified on 10/12/2026: 1 year 10 months is 1 whole year, 33 days of
    // notice (Lei 12.506/2011).
    exec(QStringLiteral("delete from folmes where matfun = 6 and empresa = 1"));
    TFR_Rescisoes tela;
    tela.resize(1200, 800);
    tela.show();
    ClientDataSet &cds = *dados->CDS_Rescisoes;

    // the notice
    tela.PageControl1->setCurrentWidget(tela.TabAviso);
    prompter->answerModal([this](QObject *) {
        dados->CDS_Funcionarios->locate(QStringLiteral("CODIGO"), {6});
        return int(mrOk);
    });
    tela.BTNovAvisoClick();
    ClientDataSet &aviso = *tela.Aviso_CDS;
    ASSERT_EQ(aviso.state(), DataSetState::Insert);
    aviso.fieldByName(QStringLiteral("DATA_AVISO")).setAsDate(QDate(2026, 12, 10));
    tela.DBDATA_AVISOExit();
    EXPECT_EQ(aviso.fieldByName(QStringLiteral("DIAS_AVISO")).asInteger(), 33);
    EXPECT_EQ(aviso.fieldByName(QStringLiteral("DATA_SAIDA")).asDate(), QDate(2027, 1, 12));
    aviso.fieldByName(QStringLiteral("TIPO_AVISO")).setAsString(QStringLiteral("0"));
    aviso.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("2"));
    aviso.fieldByName(QStringLiteral("IND_CUMP")).setAsString(QStringLiteral("4"));
    foto(&tela, "rescisao-1-aviso");
    tela.BTSalAvisoClick();
    ASSERT_EQ(aviso.state(), DataSetState::Browse);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rescisao_aviso where matfun = 6 and empresa = 1")).toInt(), 1);

    // the termination from the notice, indemnified: the employee leaves on the notice date
    tela.BTGerarClick();
    ASSERT_EQ(cds.state(), DataSetState::Insert);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabRescisoes);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("SAIDA")).asDate(), QDate(2026, 12, 10))
        << "an indemnified notice ends the contract on its date, not on its projected end 12/01/2027";
    cds.fieldByName(QStringLiteral("SAIDA")).setAsDate(QDate(2026, 12, 10));
    tela.DBSAIDAExit();
    cds.fieldByName(QStringLiteral("CODAFT")).setAsInteger(2);
    tela.DBCODAFTExit();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("DIASAVISO")).asInteger(), 33);
    foto(&tela, "rescisao-2-nova");

    // saved: the rights of the cause open; confirmed, valued and written
    int direitosAbertos = 0;
    prompter->answerModal([&](QObject *form) {
        auto *d = qobject_cast<TFR_RescisaoDireitos *>(form);
        if (!d)
            return int(mrCancel);
        ++direitosAbertos;
        d->resize(800, 520);
        d->show();
        foto(d, "rescisao-3-composicao");
        d->BTConfirmarClick();
        d->BTCalcularClick();
        foto(d, "rescisao-4-direitos");
        d->BTGravarClick();
        return d->gravou() ? int(mrOk) : int(mrCancel);
    });
    tela.BTSalClick();
    EXPECT_EQ(direitosAbertos, 1);
    EXPECT_TRUE(tela.DireitosPendentes.isEmpty());
    ASSERT_EQ(cds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 6);

    // calculated: 1 due period and 10 twelfths since the admission (03/12-10/12 is 8
    // days), 11 twelfths of 13th, 10 days of salary; the projection to 12/01/2027 adds one
    // twelfth of 13th (December) and one of vacation (03/12/2026-02/01/2027)
    tela.BtCal1Click();
    const auto itens = [&] {
        std::map<QString, QString> m;
        for (const auto &r : exec(QStringLiteral("select codrde, valor from rderes where codigo = 6 and empresa = 1 "
                                                 "and viares = 1"))
                                 .rows)
            m[r[0].toString().trimmed()] = Currency::fromVariant(r[1])->toPlainText(2);
        return m;
    }();
    // 101 4,750 / 30 x 10; 001 4,750 / 30 x 33; 003 4,750 / 12 x 11; 004 4,750 / 12 x 1; 005 4,750;
    // 006 4,750 / 12 x 10; 008 4,750 / 12 x 1; 007 (3,958.33 + 4,750 + 395.83) / 3 = 3,034.72
    EXPECT_EQ(itens.at(QStringLiteral("101")), QStringLiteral("1583.33"));
    EXPECT_EQ(itens.at(QStringLiteral("001")), QStringLiteral("5225.00"));
    EXPECT_EQ(itens.at(QStringLiteral("003")), QStringLiteral("4354.17"));
    EXPECT_EQ(itens.at(QStringLiteral("004")), QStringLiteral("395.83"));
    EXPECT_EQ(itens.at(QStringLiteral("005")), QStringLiteral("4750.00"));
    EXPECT_EQ(itens.at(QStringLiteral("006")), QStringLiteral("3958.33"));
    EXPECT_EQ(itens.at(QStringLiteral("008")), QStringLiteral("395.83"));
    EXPECT_EQ(itens.at(QStringLiteral("007")), QStringLiteral("3034.72"));
    EXPECT_TRUE(itens.count(QStringLiteral("501")));
    EXPECT_TRUE(itens.count(QStringLiteral("536")));
    foto(&tela, "rescisao-5-calculada");

    // released (the FGTS balance was not typed: asked first): the employee is gone
    prompter->answerConfirm(true);
    prompter->answerConfirm(true);
    tela.BTLibClick();
    EXPECT_EQ(scalar(QStringLiteral("select status from rescisoes where codigo = 6 and empresa = 1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select deslig from funcionarios where codigo = 6 and emp = 1")).toDate(),
              QDate(2026, 12, 10));
    tela.PageControl1->setCurrentWidget(tela.TabConfiguracao);
    foto(&tela, "rescisao-6-configuracao");
    // the rights of the termination's cause are listed; a double click switches one off
    ClientDataSet &direitos = *tela.Direitos_CDS;
    ASSERT_TRUE(direitos.locate(QStringLiteral("CODRES"), {QStringLiteral("069")}));
    tela.DBGridDireitosDblClick();
    EXPECT_EQ(scalar(QStringLiteral("select tipo from rescisoes_direitos where codaft = 2 and codres = '069'")).toInt(), 1);
    tela.DBGridDireitosDblClick();
    EXPECT_EQ(scalar(QStringLiteral("select tipo from rescisoes_direitos where codaft = 2 and codres = '069'")).toInt(), 0);
    // the notice of the released termination cannot make a second one
    tela.PageControl1->setCurrentWidget(tela.TabAviso);
    tela.BTGerarClick();
    EXPECT_EQ(prompter->messages().last(), TextoJaExisteRescisao);
    tela.BTFecClick();
}

TEST_F(RescisaoDemo, AResignationWithoutTheNoticeWorkedDeductsItWhenTheClerkChooses)
{
    // Pedro Henrique Alves (6), 4,750.00 a month, resigns on 10/12/2026 and leaves that day
    // without working the notice: 30 days (CLT art. 487 II). The employer chooses to deduct
    // them (art. 487 §2º): 4,750.00 / 30 x 30 = 4,750.00 among the deductions, field 103 of
    // the termination form. A resignation has no FGTS fine.
    exec(QStringLiteral("delete from folmes where matfun = 6 and empresa = 1"));
    TFR_Rescisoes tela;
    tela.resize(1366, 768);
    tela.show();
    ClientDataSet &cds = *dados->CDS_Rescisoes;
    tela.PageControl1->setCurrentWidget(tela.TabAviso);
    prompter->answerModal([this](QObject *) {
        dados->CDS_Funcionarios->locate(QStringLiteral("CODIGO"), {6});
        return int(mrOk);
    });
    tela.BTNovAvisoClick();
    ClientDataSet &aviso = *tela.Aviso_CDS;
    aviso.fieldByName(QStringLiteral("DATA_AVISO")).setAsDate(QDate(2026, 12, 10));
    tela.DBDATA_AVISOExit();
    aviso.fieldByName(QStringLiteral("TIPO_AVISO")).setAsString(QStringLiteral("1"));
    aviso.fieldByName(QStringLiteral("IND_CUMP")).setAsString(QStringLiteral("4"));
    tela.BTSalAvisoClick();
    tela.BTGerarClick();
    ASSERT_EQ(cds.state(), DataSetState::Insert);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("SAIDA")).asDate(), QDate(2026, 12, 10));
    cds.fieldByName(QStringLiteral("CODAFT")).setAsInteger(4);
    tela.DBCODAFTExit();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("DIASAVISO")).asInteger(), 30);

    bool habilitada = false;
    prompter->answerModal([&](QObject *form) {
        auto *d = qobject_cast<TFR_RescisaoDireitos *>(form);
        if (!d)
            return int(mrCancel);
        d->resize(1366, 768);
        d->show();
        d->BTConfirmarClick();
        habilitada = d->CBDescontaAviso->isEnabled();
        EXPECT_FALSE(d->CBDescontaAviso->isChecked()) << "the deduction is never chosen for the clerk";
        d->CBDescontaAviso->click();
        foto(d, "rescisao-pedido-identificacao");
        d->BTCalcularClick();
        foto(d, "rescisao-pedido-direitos");
        d->BTGravarClick();
        return d->gravou() ? int(mrOk) : int(mrCancel);
    });
    tela.BTSalClick();
    EXPECT_TRUE(habilitada);
    tela.BtCal1Click();
    const auto desconto = exec(QStringLiteral("select quant, valor, tiporde from rderes where codigo = 6 and empresa = 1 "
                                              "and viares = 1 and codrde = '509'"));
    ASSERT_EQ(desconto.rows.size(), 1u) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Currency::fromVariant(desconto.rows[0][0])->toPlainText(2), QStringLiteral("30.00"));
    EXPECT_EQ(Currency::fromVariant(desconto.rows[0][1])->toPlainText(2), QStringLiteral("4750.00"));
    EXPECT_EQ(desconto.rows[0][2].toInt(), 1) << "a deduction";
    EXPECT_EQ(tela.LBMultaFGTS->text(), QStringLiteral("Multa FGTS: a causa não tem multa"));
    foto(&tela, "rescisao-pedido-calculada");

    TFR_PrintRescisaoNovo trct(dados->TOLV.connection());
    ASSERT_TRUE(trct.abre({1, 6, 1}));
    trct.RLReport1->setPrintMoment(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    const QString t = trct.RLReport1->prepare().pageTexts(1).join(QLatin1Char('|'));
    EXPECT_TRUE(t.contains(QStringLiteral("|103|509|Aviso-Prévio Indenizado|30d|4.750,00"))) << t.toStdString();
}

// The FGTS fine on the screen: the balance typed for the GRRF ("Sdo Fins rescisão") and the
// termination's deposits, at 40 % for a dismissal without cause, stored and shown.
TEST_F(RescisaoDemo, TheFgtsFineOfADismissalIsShownFromTheBalanceTyped)
{
    TFR_Rescisoes tela;
    ASSERT_NO_FATAL_FAILURE(demitePedro(tela, Currency::fromInt(10000), true));
    ClientDataSet &cds = *dados->CDS_Rescisoes;
    EXPECT_EQ(tela.DBSALDO_RESCISAO->text(), QStringLiteral("10.000,00"));
    EXPECT_EQ(tela.LBRemAtual->text(), QStringLiteral("Base Dezembro"));
    const auto aliquota = Currency::fromVariant(
        scalar(QStringLiteral("select coalesce(nullif(f.perfgts, 0), c.perfgts, 0) from funcionarios f left join "
                              "sefiptabcat c on c.codigo = f.codcat where f.codigo = 6 and f.emp = 1")));
    ASSERT_TRUE(aliquota.has_value());
    ASSERT_EQ(*aliquota, Currency::fromInt(8)) << "the demo worker's FGTS rate";
    // the rights kept with the termination already pay 11.558,33 with FGTS: the fine is 40 %
    // of the balance typed (10.000,00) and the termination's deposit, 8 % of that (924,67)
    EXPECT_EQ(tela.DBREM_ATUAL->text(), QStringLiteral("11.558,33"));
    EXPECT_EQ(tela.LBMultaFGTS->text(), QStringLiteral("Multa FGTS 40 %: base 10.924,67, valor 4.369,87"));
    tela.BtCal1Click();
    const Currency base = *Currency::fromVariant(
        scalar(QStringLiteral("select basfgts from rescisoes where codigo = 6 and empresa = 1 and viares = 1")));
    const Currency esperada = Currency::fromInt(10000) + base.percent(Currency::fromInt(8)).rounded(2, Rounding::HalfEven);
    EXPECT_EQ(tela.LBMultaFGTS->text(),
              QStringLiteral("Multa FGTS 40 %: base %1, valor %2")
                  .arg(esperada.toBrazilian(),
                       esperada.percent(Currency::fromInt(40)).rounded(2, Rounding::HalfEven).toBrazilian()));
    foto(&tela, "rescisao-multa-fgts");

    // "Base Dezembro", the exit month's pay beside the fine (carried by the GRRF and the
    // unemployment-insurance form), is the same FGTS base the fine took: after the first
    // calculation, and after a calculation that changes it (10 days of salary become 5)
    const auto baseDezembro = [&] {
        return *Currency::fromVariant(
            scalar(QStringLiteral("select rem_atual from rescisoes where codigo = 6 and empresa = 1 and viares = 1")));
    };
    ASSERT_GT(base, Currency()) << "the termination pays items with FGTS";
    EXPECT_EQ(baseDezembro(), base);
    EXPECT_EQ(tela.DBREM_ATUAL->text(), base.toBrazilian());
    EXPECT_EQ(test::textosCortados(tela.LBRemAtual), QStringList());
    tela.BTAlt->click();
    ASSERT_EQ(cds.state(), DataSetState::Edit);
    cds.fieldByName(QStringLiteral("DIASSALARIO")).setAsInteger(5);
    prompter->answerModal([](QObject *) { return int(mrCancel); });
    tela.BTSal->click();
    ASSERT_EQ(cds.state(), DataSetState::Browse) << prompter->messages().join(QLatin1Char('|')).toStdString();
    tela.BtCal1->click();
    const Currency nova = *Currency::fromVariant(
        scalar(QStringLiteral("select basfgts from rescisoes where codigo = 6 and empresa = 1 and viares = 1")));
    EXPECT_LT(nova, base) << "five days of salary instead of ten";
    EXPECT_EQ(baseDezembro(), nova);
    EXPECT_EQ(tela.DBREM_ATUAL->text(), nova.toBrazilian());
    EXPECT_TRUE(tela.LBMultaFGTS->text().startsWith(
        QStringLiteral("Multa FGTS 40 %: base %1,")
            .arg((Currency::fromInt(10000) + nova.percent(Currency::fromInt(8)).rounded(2, Rounding::HalfEven))
                     .toBrazilian())))
        << tela.LBMultaFGTS->text().toStdString();
}

// Without the balance for termination purposes the fine's warning sends the clerk to the
// button that opens the header for changes, named as he reads it (no shortcut mark), on the
// screen and in the questions of printing and releasing; the button keeps its shortcut.
TEST_F(RescisaoDemo, TheFineWarningNamesTheChangeButtonAsTheClerkReadsIt)
{
    TFR_Rescisoes tela;
    ASSERT_NO_FATAL_FAILURE(demitePedro(tela, Currency()));
    tela.BtCal1->click();
    EXPECT_EQ(tela.BTAlt->text(), QStringLiteral("&Alterar"));
    const QString aviso = AvisoSaldoFgts(40, Currency());
    EXPECT_TRUE(aviso.contains(QStringLiteral("Informe-o com \"Alterar\" a partir do extrato"))) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QLatin1Char('&')));
    EXPECT_TRUE(tela.LBMultaFGTS->text().endsWith(QStringLiteral("\n") + aviso)) << tela.LBMultaFGTS->text().toStdString();
    prompter->answerConfirm(false);
    tela.BTLib->click();
    EXPECT_EQ(prompter->questions().last(), aviso + QStringLiteral(" Liberar assim mesmo?"));
    foto(&tela, "rescisao-aviso-saldo");
}

} // namespace
} // namespace zuzaz::test
