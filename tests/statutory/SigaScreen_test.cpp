#include "statutory/screens/Siga.h"

#include "SigaFixture.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/MaintenanceBar.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

struct SigaTela : test::SigaFixture {
    QTemporaryDir pasta;
    test::ScopedPrompter prompter;
    TFR_Siga tela{&c};

    SigaTela() { qputenv("VELMO_HOME", pasta.path().toUtf8()); }
    ~SigaTela() { qunsetenv("VELMO_HOME"); }

    QString status(int matfun)
    {
        return um("SELECT STATUS FROM SIGA_SALARIO WHERE EMPRESA = 1 AND MATFUN = ?", {matfun}).toString();
    }
};

} // namespace

TEST(SigaScreen, OpensOnThe2017TabWithTheTabsInOrder)
{
    SigaTela t;
    EXPECT_EQ(t.tela.objectName(), QStringLiteral("FR_Siga"));
    EXPECT_EQ(t.tela.windowTitle(), QStringLiteral("ZUZAZ - Arquivos para Importação SIGA"));
    QStringList abas;
    for (int i = 0; i < t.tela.PageControl1->count(); ++i)
        abas << t.tela.PageControl1->tabText(i);
    EXPECT_EQ(abas, (QStringList{QStringLiteral("Zuzaz do Mês"), QStringLiteral("Atos"), QStringLiteral("Cargos_Sistema"),
                                 QStringLiteral("Setores"), QStringLiteral("Atos de Pessoal"),
                                 QStringLiteral("Versão 2017"), QStringLiteral("Pendências")}));
    EXPECT_EQ(t.tela.PageControl1->currentWidget(), t.tela.Tab2017);
    EXPECT_EQ(t.tela.mesAno2017(), QStringLiteral("042026"));
    EXPECT_FALSE(t.tela.BTComparar->isHidden());  // level 9
    EXPECT_EQ(t.tela.CDS_Cargos->recordCount(), 2);  // the jobs of salary table 1
}

TEST(SigaScreen, Version2017FromExecuteToAccepted)
{
    SigaTela t;
    t.tela.BTExecutar->click();
    EXPECT_EQ(t.prompter->messages().value(0), QStringLiteral("Mês informado é igual ao mês em calculo"));
    t.tela.CBMes2017->setCurrentIndex(2);
    t.tela.BTExecutar->click();
    ASSERT_EQ(t.tela.SIGA_CDS->recordCount(), 2);
    EXPECT_EQ(t.tela.SIGA_CDS->fieldByName(QStringLiteral("STATUS")).displayText(), QStringLiteral("A Enviar"));
    EXPECT_EQ(t.tela.Setores_CDS->recordCount(), 2);

    // The double click needs its action.
    t.prompter->clear();
    t.tela.DBGridSigaDblClick();
    EXPECT_EQ(t.prompter->messages().value(0), QStringLiteral("Marque a ação do clique"));

    // Only ANA selected ("Marcar 1" on the first row), then the file.
    t.tela.acaoRegistos(true, false);
    t.tela.BTGerarClick();
    EXPECT_EQ(t.prompter->messages().last(), QStringLiteral("Informe o nome do arquivo"));
    t.tela.EdPasta->setText(QStringLiteral("C:\\Velmo\\SIGA"));
    t.tela.EdArquivo->setText(QStringLiteral("MARCO"));
    t.tela.BTGerarClick();
    EXPECT_EQ(t.prompter->messages().last(), QStringLiteral("Aquivos Gerado"));
    EXPECT_TRUE(QFile::exists(QDir(t.pasta.path()).filePath(QStringLiteral("SIGA/MARCO.TXT"))));
    EXPECT_TRUE(t.tela.EdArquivo->text().isEmpty());
    EXPECT_EQ(t.status(17), QStringLiteral("E"));
    EXPECT_EQ(t.status(18), QStringLiteral("A"));

    // "Aceitos" with the filter "Enviados": the one sent row, once.
    t.tela.RGFiltro->button(1)->click();
    EXPECT_EQ(t.tela.SIGA_CDS->recordCount(), 1);
    t.tela.EdProtocolo->setText(QStringLiteral("TCM-77"));
    t.tela.BTAceitosClick();
    EXPECT_EQ(t.status(17), QStringLiteral("C"));
    EXPECT_EQ(t.status(18), QStringLiteral("A"));

    // Double click "Enviado" on BIA.
    t.tela.RGFiltro->button(0)->click();
    t.tela.SIGA_CDS->locate(QStringLiteral("MATFUN"), {18});
    t.tela.RGClique->button(2)->click();
    t.tela.DBGridSigaDblClick();
    EXPECT_EQ(t.status(18), QStringLiteral("E"));
}

TEST(SigaScreen, MonthlySheetWritesTheFourFilesAndTheActRows)
{
    SigaTela t;
    t.tela.CBMes->setCurrentIndex(2);
    t.tela.BTExecutarMesClick();
    EXPECT_EQ(t.tela.CDS_Pessoal->recordCount(), 3);
    EXPECT_FALSE(t.tela.BTGerarMes->isHidden());
    EXPECT_EQ(t.tela.LBSetor->text(), QStringLiteral("0000"));
    t.tela.RGVersao->button(0)->click();  // "Salário": no message, the screen stays open
    t.tela.BTGerarMesClick();
    EXPECT_TRUE(t.prompter->messages().isEmpty()) << t.prompter->messages().join(QLatin1Char('|')).toStdString();
    const QDir dir(QDir(t.pasta.path()).filePath(QStringLiteral("SIGA")));
    for (const char *n : {"Cargo.TXT", "Pessoal.TXT", "Salario.TXT", "Salario2.TXT"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(n)))) << n;
    EXPECT_EQ(QFile(dir.filePath(QStringLiteral("Salario2.TXT"))).size(), 0);
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("Salario.TXT"))).size(), 0);
    // The acts marker under the 2017 tab's folder and name.
    t.tela.EdArquivo->setText(QStringLiteral("ATOS"));
    t.tela.BTGerarAtosClick();
    QFile marcador(dir.filePath(QStringLiteral("ATOS.TXT")));
    ASSERT_TRUE(marcador.open(QIODevice::ReadOnly));
    EXPECT_EQ(marcador.readAll().size(), 117);  // 115 and CR LF
    t.tela.RGVersao->button(1)->click();
    t.tela.BTGerarMesClick();
    EXPECT_EQ(t.prompter->messages().value(0), QStringLiteral("Aquivos Gerado na Pasta C:\\VELMO\\SIGA"));
}

TEST(SigaScreen, AJobReportedToSigaIsNotEdited)
{
    SigaTela t;
    t.x("UPDATE CARGOSSALARIOS SET DATA_SIGA = '2025-01-15' WHERE CODIGO = '01001' AND EMPRESA = 1");
    t.tela.CDS_Cargos->refresh();
    t.tela.CDS_Cargos->locate(QStringLiteral("CODIGO"), {QStringLiteral("01001")});
    t.tela.BarraCargos->BTAlterar->click();
    EXPECT_EQ(t.prompter->messages().value(0),
              QStringLiteral("Cargo informado ao siga em..: 15/01/2025 Impossivel alterar"));
    EXPECT_EQ(t.tela.CDS_Cargos->state(), DataSetState::Browse);
}

// With ZUZAZ_SIGA_TELAS=<folder> every tab is written as a PNG of the screen at the size
// it takes on a 1366x768 desktop, to be looked at.
TEST(SigaScreen, EveryTabShowsItsListsAtTheClerksScreenSize)
{
    SigaTela t;
    t.x("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, CODAFT) VALUES (18, 1, 1, '2026-03-31', 11)");
    t.x("INSERT INTO SIGA_MOVATOS (EMPRESA, MATFUN, TIPOATO, DATAATO, MESANO, STATUS) "
        "VALUES (1, 17, '01', '2026-03-02', '032026', 0)");
    t.tela.CBMes->setCurrentIndex(2);
    t.tela.BTExecutarMesClick();
    EXPECT_EQ(t.tela.CDS_CompSiga->recordCount(), 1);
    EXPECT_EQ(t.tela.CDS_MovSIGA->recordCount(), 1);  // ANA, the first of the month's list
    t.tela.CBMes2017->setCurrentIndex(2);
    t.tela.BTExecutarClick();
    t.tela.resize(1340, 720);
    t.tela.show();
    const QString pasta = qEnvironmentVariable("ZUZAZ_SIGA_TELAS");
    for (int i = 0; i < t.tela.PageControl1->count(); ++i) {
        t.tela.PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_LE(t.tela.width(), 1366);
        EXPECT_LE(t.tela.height(), 768);
        if (!pasta.isEmpty())
            t.tela.grab().save(QDir(pasta).filePath(QStringLiteral("siga_%1.png").arg(i)));
    }
}
