// The credit screen on the demo client's released December: Bradesco chosen, everyone
// marked, the file written and the rows shown as sent. With ZUZAZ_GRAB_DIR set the
// screen is saved as PNG for a person to look at.
#include "CreditoDemoFixture.h"
#include "banking/screens/CredConta.h"
#include "banking/screens/NovoCrdCta.h"
#include "platform/dataset/ClientDataSet.h"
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
    ASSERT_EQ(tela.Folha_CDS->recordCount(), 18);  // nets above zero (the second link's is zero)
    EXPECT_TRUE(tela.marcados().isEmpty());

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
