// The credit screen on the demo client's released December: Bradesco chosen, everyone
// marked, the file written and the rows shown as sent. With ZUZAZ_GRAB_DIR set the
// screen is saved as PNG for a person to look at.
#include "CreditoDemoFixture.h"
#include "banking/screens/CredConta.h"
#include "banking/screens/NovoCrdCta.h"
#include "banking/screens/PrintBanco.h"
#include "banking/ImpressaoCredito.h"
#include "reports/DMRelatorios.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/system/PathMapper.h"
#include "platform/widgets/DBRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace zuzaz;
using test::CreditoDemo;

namespace {

void guarda(QWidget *w, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty())
        w->grab().save(pasta + QLatin1Char('/') + nome);
}

TEST_F(CreditoDemo, TheScreenWritesTheMarkedBradescoRowsAndShowsThemSent)
{
    TFR_CredConta tela(&con(), 1, QStringLiteral("122026"), 12);
    tela.resize(1366, 740);
    tela.show();
    ASSERT_EQ(tela.Folha_CDS->recordCount(), 19);  // nets above zero: every one of the month
    EXPECT_TRUE(tela.marcados().isEmpty());
    // the company's folder "C:\VELMO\ZUZAZ\BANCO" shown as the real folder it stands for
    EXPECT_EQ(tela.EdPasta->text(), QDir::toNativeSeparators(paths::mapPath(QStringLiteral("C:\\VELMO\\ZUZAZ\\BANCO"))));
    EXPECT_FALSE(tela.EdPasta->text().contains(QStringLiteral("C:")));
    // the month as the clerk reads it, kept as the tables do
    EXPECT_EQ(tela.EdMesAno->text(), QStringLiteral("12/2026"));

    const int bradesco = tela.DBLookupComboBox4->findData(QStringLiteral("237"));
    ASSERT_GE(bradesco, 0);
    tela.CkBanco->setChecked(true);
    tela.DBLookupComboBox4->setCurrentIndex(bradesco);
    tela.DBLookupComboBox4Exit();
    EXPECT_EQ(tela.Folha_CDS->recordCount(), 2);
    EXPECT_TRUE(tela.PanelGrava->isVisibleTo(&tela));
    EXPECT_EQ(tela.EdArquivo->text(), QStringLiteral("BAN_122026_012.TXT"));
    tela.EdPasta->setText(pasta.path());
    tela.SpinEdit1->setValue(4);

    prompter->answerConfirm(true);
    tela.RadioGroup3Click(0);
    EXPECT_EQ(prompter->questions(), QStringList{TextoMarcarTodos});
    EXPECT_EQ(tela.marcados().size(), 2) << "the rows shown: the chosen bank's";
    EXPECT_EQ(tela.EdTotal->text(), (liquido(2) + liquido(8)).toBrazilian(2));
    guarda(&tela, QStringLiteral("credconta-marcados.png"));

    tela.BTGrvClick();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("Arquivo gerado com sucesso na pasta ")))
        << prompter->messages()[0].toStdString();
    EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/BAN_122026_012.TXT")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE STATUS = 8 AND REMERSSA = '4'")).toInt(), 2);

    // Read again: the two rows show as sent and nobody is marked.
    EXPECT_EQ(tela.Folha_CDS->recordCount(), 2);
    tela.Folha_CDS->first();
    EXPECT_EQ(tela.Folha_CDS->fieldByName(QStringLiteral("STATUS")).displayText(), QStringLiteral("Enviado"));
    EXPECT_TRUE(tela.marcados().isEmpty());

    // A second double click on a sent row asks before marking it again.
    prompter->answerConfirm(false);
    tela.DBGrid1DblClick();
    EXPECT_EQ(prompter->questions().last(),
              TextoReenviar + tela.Folha_CDS->fieldByName(QStringLiteral("NOME")).asString().trimmed());
    EXPECT_TRUE(tela.marcados().isEmpty());
    guarda(&tela, QStringLiteral("credconta-enviados.png"));

    // Other values: the December vacation receipts brought in whole.
    tela.PageControl1->setCurrentWidget(tela.TabOutros);
    tela.SpinAno->setValue(2026);
    tela.RadioGroup6->setItemIndex(11);
    ASSERT_EQ(tela.Ferias_CDS->recordCount(), 1);
    tela.BitBtn6Click();
    ASSERT_EQ(tela.CDS_OutrosVl->recordCount(), 1);
    EXPECT_EQ(tela.CDS_OutrosVl->fieldByName(QStringLiteral("VALOR")).displayText(), QStringLiteral("2.428,67"));
    EXPECT_EQ(tela.CDS_OutrosVl->fieldByName(QStringLiteral("ORIG_PAG")).asString(), QStringLiteral("Férias"));
    guarda(&tela, QStringLiteral("credconta-outros.png"));
}

// "&Imprimir": the batch's rows in the deposit list, by bank with its title and totals
// ("Alfa Geral") or by sector for the chosen bank ("Alfa Setor"); "A Pagar" the marked
// rows alone. The screen opens on the bank its caller proposes.
TEST_F(CreditoDemo, ThePrintsListTheBatchByBankOrBySector)
{
    TDMRelat relat;
    DMRelat = &relat;
    TFR_CredConta tela(&con(), 1, QStringLiteral("122026"), 12);
    tela.setProperty("wBanco", QStringLiteral("237"));
    tela.setProperty("wRemessa", QStringLiteral("77"));
    tela.resize(1366, 740);
    tela.show();
    EXPECT_EQ(tela.banco(), QStringLiteral("237"));
    EXPECT_EQ(tela.Folha_CDS->recordCount(), 2);
    EXPECT_TRUE(tela.PanelGrava->isVisibleTo(&tela));
    EXPECT_FALSE(tela.BTImp->isVisibleTo(&tela));
    tela.RgFiltro->setItemIndex(0);
    EXPECT_TRUE(tela.BTImp->isVisibleTo(&tela));

    // "Todos" by bank: every bank of the batch, a group (and a page) per bank.
    tela.BTImpClick();
    ASSERT_NE(tela.ultimaImpressao(), nullptr);
    const report::PreparedReport &geral = *tela.ultimaImpressao();
    EXPECT_EQ(relat.CDS_ArqBco->recordCount(), 19);
    EXPECT_GE(geral.pageCount(), 2);
    const QString pagina1 = geral.pageTexts(1).join(QLatin1Char('|'));
    EXPECT_TRUE(pagina1.contains(QStringLiteral("RELAÇÃO BANCÁRIA ZUZAZ DO MES : DEZEMBRO/2026 Remerssa - 77")))
        << pagina1.toStdString();

    // "A Pagar" by sector for Bradesco: the one marked row.
    tela.Folha_CDS->first();
    tela.DBGrid1DblClick();
    const QString marcado = tela.Folha_CDS->fieldByName(QStringLiteral("NOME")).asString().trimmed();
    tela.RgModelo->setItemIndex(1);
    tela.RgFiltro->setItemIndex(1);
    tela.CkBanco->setChecked(true);
    tela.BTImpClick();
    ASSERT_EQ(relat.CDS_ArqBco->recordCount(), 1);
    const QString setor = tela.ultimaImpressao()->pageTexts(1).join(QLatin1Char('|'));
    EXPECT_TRUE(setor.contains(QStringLiteral("Relação Bancária por setor para crédito em conta - 237-BANCO BRADESCO S.A.")))
        << setor.toStdString();
    EXPECT_TRUE(setor.contains(marcado));
    EXPECT_TRUE(setor.contains(QStringLiteral("TOTAL GERAL")));
    guarda(&tela, QStringLiteral("credconta-impressao.png"));
    const QString pastaGrab = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pastaGrab.isEmpty()) {
        ClientDataSet empresa(QStringLiteral("EmpresaPdf"));
        empresa.setConnection(&con());
        empresa.setCommandText(QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = 1"));
        empresa.open();
        tela.RgModelo->setItemIndex(0);
        tela.RgFiltro->setItemIndex(0);
        tela.BTImpClick();
        relat.CDS_ArqBco->setIndexFieldNames(QStringLiteral("BCOSAL;NOME"));
        TFR_PrintRelBco form(relat.CDS_ArqBco, &empresa, &con());
        form.RLLabel1->setCaption(TituloRelacaoBancaria(false, QStringLiteral("122026"), QStringLiteral("77")));
        form.RLReport1->saveToFile(pastaGrab + QStringLiteral("/print_relbco.pdf"));
    }
    DMRelat = nullptr;
}

// "Selecionar Pasta para gravação" (Caixa): the folder chosen in the dialog takes the
// files; cancelling the dialog writes nothing and keeps the folder.
TEST_F(CreditoDemo, CaixasFolderDialogChoosesWhereThePairGoes)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET TIPOCTADEP = '037' WHERE EMP = 1 AND BCOSAL = '104'"));
    TFR_CredConta tela(&con(), 1, QStringLiteral("122026"), 12);
    tela.show();
    tela.DBLookupComboBox4->setCurrentIndex(tela.DBLookupComboBox4->findData(QStringLiteral("104")));
    tela.DBLookupComboBox4Exit();
    ASSERT_TRUE(tela.CkPasta->isVisibleTo(&tela));
    prompter->answerConfirm(true);
    tela.RadioGroup3Click(0);
    tela.CkPasta->setChecked(true);
    const QString antes = tela.EdPasta->text();
    const auto original = TFR_CredConta::escolhePasta;
    TFR_CredConta::escolhePasta = [](QWidget *, const QString &) { return QString(); };
    prompter->clear();
    tela.BTGrvClick();
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(tela.EdPasta->text(), antes);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE STATUS = 8")).toInt(), 0);

    const QString escolhida = pasta.path() + QStringLiteral("/caixa");
    TFR_CredConta::escolhePasta = [escolhida](QWidget *, const QString &) { return escolhida; };
    tela.BTGrvClick();
    TFR_CredConta::escolhePasta = original;
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("Arquivo gerado com sucesso"))) << prompter->messages()[0].toStdString();
    EXPECT_EQ(tela.EdPasta->text(), escolhida);
    EXPECT_EQ(QDir(escolhida).entryList(QDir::Files),
              (QStringList{QStringLiteral("CXA_Cadastro122612.TXT"), QStringLiteral("CXA_Pagto122612.TXT")}));
}

TEST(NovoCrdCta, OpensAndClosesChangingNothing)
{
    TFR_NovoCrdCta tela;
    tela.show();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Crédito Em Conta"));
    EXPECT_EQ(tela.CDS_ArqBco->recordCount(), 0);
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty())
        tela.grab().save(pasta + QStringLiteral("/novocrdcta.png"));
    tela.BitBtn4->click();
    EXPECT_EQ(tela.result(), int(QDialog::Accepted));
}

} // namespace
