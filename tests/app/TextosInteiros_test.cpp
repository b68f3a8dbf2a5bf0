// Screens a clerk reads at 1366x768, on the demo client: each shows its whole text (grid
// titles and values, combo boxes, labels) at that size, the window as the desktop holds it
// less its frame and title. With ZUZAZ_GRAB_DIR set, each is also saved as a picture.
#include "app/DemoCompleto.h"
#include "data/screens/TabRde.h"
#include "events/screens/ViraMesTela.h"
#include "payroll/screens/ProgFerias.h"
#include "platform/widgets/DBGrid.h"
#include "reports/screens/RelZuzaz.h"
#include "support/DezembroDemo.h"
#include "support/TextoInteiro.h"
#include "tools/screens/Rotinas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class TextosInteiros : public test::DemoCompleto {
protected:
    void SetUp() override { monta(); }
    void TearDown() override { desmonta(); }

    // Shows the window at the clerk's size and tells what cannot be read whole under `parte`
    // (nothing when no part is named).
    QStringList mostra(QWidget &tela, QWidget *parte, const char *foto)
    {
        if (!tela.isVisible()) {
            tela.resize(1366 - 16, 768 - 40);
            tela.show();
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR"); !pasta.isEmpty())
            tela.grab().save(QDir(pasta).filePath(QString::fromLatin1(foto)));
        return parte ? test::textosCortados(parte) : QStringList();
    }
};

// The month close lists the open occurrences: every title ("Meses Dec", "Meses FGTS") whole.
TEST_F(TextosInteiros, MonthCloseOccurrences)
{
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM) "
                        "SELECT FIRST 1 CODIGO, 1, 116, '2026-11-20', '2027-02-10' FROM FUNCIONARIOS WHERE EMP = 1"));
    TFR_ViraMes tela(*dados);
    tela.reabreOcorrencias();
    EXPECT_EQ(mostra(tela, tela.DBGridOco, "vira-mes.png"), QStringList());
}

// The vacation schedule's filters: the sector and job chosen read whole in their boxes.
TEST_F(TextosInteiros, VacationScheduleFilters)
{
    TFR_ProgFerias tela(dados->TOLV.connection());
    tela.SpinEdit2->setValue(2026);
    tela.BTExecutarClick();
    for (QComboBox *c : {tela.CBSetor, tela.CBFuncao}) {
        // The longest name of each list is the one that must fit.
        int maior = 0;
        for (int i = 1; i < c->count(); ++i)
            if (c->itemText(i).size() > c->itemText(maior).size())
                maior = i;
        c->setCurrentIndex(maior);
    }
    EXPECT_EQ(mostra(tela, tela.GBFiltro, "programacao-ferias.png"), QStringList());
}

// The pay-item catalogue: every description of the list whole, at the size the window opens
// at and at the desktop's.
TEST_F(TextosInteiros, PayItemCatalogue)
{
    TFR_TabRde tela;
    tela.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(test::textosCortados(tela.DBGrid1), QStringList()) << tela.width() << " px";
    tela.hide();
    EXPECT_EQ(mostra(tela, tela.DBGrid1, "tabela-rde.png"), QStringList());
}

// The report centre on the released December: opening the contract types keeps the
// employees' grid readable (it keeps the rows it showed), and the contract list reads whole.
TEST_F(TextosInteiros, ReportCentreContractTypes)
{
    test::preparaDezembroDemo(*dados);
    ASSERT_NO_FATAL_FAILURE(test::calculaELiberaDezembroDemo(*dados, *calc, prompter));
    TFR_RelZuzaz tela;
    mostra(tela, nullptr, "rel-zuzaz.png");
    tela.BitBtn1->click();  // "Executar": the month's employees
    mostra(tela, nullptr, "rel-zuzaz.png");
    ASSERT_TRUE(tela.DBGrid1->isVisible());
    const int linhas = tela.DBGrid1->viewport()->height() / tela.DBGrid1->verticalHeader()->defaultSectionSize();
    ASSERT_GE(linhas, 6);
    tela.BitBtn29->click();
    ASSERT_TRUE(tela.GRContrato->isVisible());
    EXPECT_EQ(mostra(tela, tela.GRContrato, "rel-zuzaz-contrato.png"), QStringList());
    EXPECT_GE(tela.DBGrid1->viewport()->height() / tela.DBGrid1->verticalHeader()->defaultSectionSize(), linhas);
}

// The console's "Informações do Outro Sistema": its four titles and the items keyed whole.
TEST_F(TextosInteiros, ConsoleOtherSystemsItems)
{
    TFR_Rotinas tela(&dados->TOLV.connection());
    tela.PageControl1->setCurrentWidget(tela.TabLancar);
    tela.CBMes->setCurrentIndex(10);
    tela.SpinAno->setValue(2026);
    tela.EdCodigo->setText(QStringLiteral("2"));
    tela.BitBtn20Click();
    tela.BtIncluirClick();
    tela.GridOutro->setItem(0, 0, new QTableWidgetItem(QStringLiteral("60")));
    tela.GridOutro->setItem(0, 1, new QTableWidgetItem(QStringLiteral("1")));
    tela.GridOutro->setItem(0, 2, new QTableWidgetItem(QStringLiteral("1.234,56")));
    EXPECT_EQ(mostra(tela, tela.GridOutro->parentWidget(), "rotinas-outro-sistema.png"), QStringList());
}

} // namespace
