// The registry report centre as a clerk sees it: the selected list under the marks, and a
// user report run from the "Gerador" tab, refused with its reason when it is not a query.
// With ZUZAZ_GRAB_DIR set, pictures of its tabs at 1366x768 are written there.
#include "RelatorioFixture.h"
#include "reports/screens/RelCad.h"
#include "support/RelatoriosHostis.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DBGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <chrono>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

TEST_F(Relatorio, RegistryCentreListsTheSelectionAndRunsUserReports)
{
    sessao().NumTabSalarios = 1;
    // The fixture's company 1: seven employees; DIEGO (4) away on leave.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODAFT = 115 WHERE CODIGO = 4 AND EMP = 1"));
    exec(QStringLiteral("INSERT INTO MEUS_RELATORIOS (TITULO, TIPO, COMANDOSQL) VALUES ('NOMES', 'V',"
                        " 'SELECT CODIGO, NOME FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO')"));
    exec(QStringLiteral("INSERT INTO MEUS_RELATORIOS (TITULO, TIPO, COMANDOSQL) VALUES ('APAGA', 'V',"
                        " 'DELETE FROM FUNCIONARIOS')"));

    TFR_RelCad tela(*dados, *relat);
    tela.resize(1366, 768);
    tela.show();
    EXPECT_EQ(tela.LBTotal->text(), QStringLiteral("00002 Funcionários Selecionados"));
    tela.CBFiltro->setCurrentIndex(1);  // "Afastados"
    tela.CBFiltro->setCurrentIndex(3);

    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    auto foto = [&](const QString &nome) {
        if (!pasta.isEmpty())
            tela.grab().save(QDir(pasta).filePath(nome));
    };
    foto(QStringLiteral("relcad-criterios.png"));
    tela.PageControl1->setCurrentWidget(tela.TabSelecionados);
    foto(QStringLiteral("relcad-selecionados.png"));

    tela.PageControl1->setCurrentWidget(tela.TabGerador);
    ClientDataSet *meus = tela.GridRelatorios->dataSet();
    ASSERT_TRUE(meus->locate(QStringLiteral("TITULO"), {QStringLiteral("NOMES")}));
    tela.executaRelatorio();
    ASSERT_EQ(tela.GridResultado->rowCount(), 7);
    EXPECT_EQ(tela.GridResultado->horizontalHeaderItem(1)->text(), QStringLiteral("NOME"));
    EXPECT_EQ(tela.GridResultado->item(0, 1)->text(), QStringLiteral("ANA"));
    foto(QStringLiteral("relcad-gerador.png"));

    ASSERT_TRUE(meus->locate(QStringLiteral("TITULO"), {QStringLiteral("APAGA")}));
    tela.executaRelatorio();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("apenas uma consulta")));
    EXPECT_EQ(tela.GridResultado->rowCount(), 0);
    EXPECT_EQ(exec(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS")).rows[0][0].toInt(), 8);
}

// The memory this process holds now (resident), in bytes.
qint64 memoriaResidente()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toLongLong() * 4096 : 0;
}

// A clerk's report the engine could not stop (a regular-expression match that would run
// for ever) is refused at once with its reason; one of 20,000 rows of wide empty text
// cells shows in the grid without taking the memory their declared widths would.
TEST_F(Relatorio, UserReportsStayWithinTheirBoundsOnTheScreen)
{
    exec(QStringLiteral("INSERT INTO MEUS_RELATORIOS (TITULO, TIPO, COMANDOSQL) VALUES ('SEM FIM', 'V',"
                        " 'SELECT 1 FROM RDB$DATABASE WHERE ''%1'' SIMILAR TO ''(a|a)*c''')")
             .arg(QString(60, QLatin1Char('a'))));
    exec(cargaSetores());
    exec(QStringLiteral("INSERT INTO MEUS_RELATORIOS (TITULO, TIPO, COMANDOSQL) VALUES ('LARGO', 'V',"
                        " 'WITH N AS (SELECT NRFUNC AS I FROM SETORES WHERE CODIGO STARTING WITH ''C'' AND NRFUNC <= 200)"
                        " SELECT A.I AS NUMERO, CAST('''' AS VARCHAR(8000)) AS VAZIO,"
                        " CAST('''' AS VARCHAR(8000)) AS FIM FROM N A, N B ROWS 20000')"));
    TFR_RelCad tela(*dados, *relat);
    tela.show();
    tela.PageControl1->setCurrentWidget(tela.TabGerador);
    ClientDataSet *meus = tela.GridRelatorios->dataSet();

    ASSERT_TRUE(meus->locate(QStringLiteral("TITULO"), {QStringLiteral("SEM FIM")}));
    const auto inicio = std::chrono::steady_clock::now();
    tela.executaRelatorio();
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(3));
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("não aceita SIMILAR")))
        << prompter->messages()[0].toStdString();
    EXPECT_EQ(tela.LBResultado->text(), QStringLiteral("Relatório não executado."));

    ASSERT_TRUE(meus->locate(QStringLiteral("TITULO"), {QStringLiteral("LARGO")}));
    const qint64 antes = memoriaResidente();
    tela.executaRelatorio();
    EXPECT_EQ(tela.GridResultado->rowCount(), 20000);
    EXPECT_EQ(tela.LBResultado->text(), QStringLiteral("20000 linha(s)."));
    EXPECT_LT(memoriaResidente() - antes, 256LL * 1024 * 1024);
}

// The result grid reads as the print: amounts with their cents, dates as dates, a null empty;
// a title click orders by the value, not by the text.
TEST_F(Relatorio, UserReportGridShowsAmountsAsThePrintDoes)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET SALARIO = 900.5 WHERE CODIGO = 1 AND EMP = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET SALARIO = 12345.67 WHERE CODIGO = 2 AND EMP = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET SALARIO = NULL WHERE CODIGO = 3 AND EMP = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2019-07-01' WHERE CODIGO = 2 AND EMP = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET NOME = 'MARIA APARECIDA DOS SANTOS OLIVEIRA' WHERE CODIGO = 1 AND EMP = 1"));
    exec(QStringLiteral("INSERT INTO MEUS_RELATORIOS (TITULO, TIPO, COMANDOSQL) VALUES ('SALARIOS', 'V',"
                        " 'SELECT CODIGO, SALARIO, ADMISSAO, NOME FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO IN (1, 2, 3)"
                        " ORDER BY CODIGO')"));
    TFR_RelCad tela(*dados, *relat);
    tela.show();
    tela.PageControl1->setCurrentWidget(tela.TabGerador);
    ASSERT_TRUE(tela.GridRelatorios->dataSet()->locate(QStringLiteral("TITULO"), {QStringLiteral("SALARIOS")}));
    tela.executaRelatorio();
    QTableWidget &g = *tela.GridResultado;
    ASSERT_EQ(g.rowCount(), 3);
    const struct {
        int linha, coluna;
        const char *texto;
    } celulas[] = {
        {0, 0, "1"}, {0, 1, "900,50"}, {1, 1, "12.345,67"}, {1, 2, "01/07/2019"}, {2, 0, "3"}, {2, 1, ""},
    };
    for (const auto &c : celulas)
        EXPECT_EQ(g.item(c.linha, c.coluna)->text(), QString::fromUtf8(c.texto)) << c.linha << "," << c.coluna;

    // Each column as wide as its widest cell.
    for (int c = 0; c < g.columnCount(); ++c)
        for (int r = 0; r < g.rowCount(); ++r)
            EXPECT_GE(g.columnWidth(c), g.fontMetrics().horizontalAdvance(g.item(r, c)->text())) << r << "," << c;

    g.sortItems(1, Qt::DescendingOrder);
    EXPECT_EQ(g.item(0, 1)->text(), QStringLiteral("12.345,67"));
    EXPECT_EQ(g.item(1, 1)->text(), QStringLiteral("900,50"));
    EXPECT_EQ(g.item(2, 1)->text(), QString());
}

// At the desktop's size every list of the criteria, of the selected employees and of the
// user reports shows its columns whole: none is cut at the grid's right edge.
TEST_F(Relatorio, RegistryCentreListsShowTheirColumnsWhole)
{
    sessao().NumTabSalarios = 1;
    TFR_RelCad tela(*dados, *relat);
    tela.show();  // at the size the screen gives itself
    const struct {
        QWidget *aba;
        DBGrid *grade;
    } grades[] = {
        {tela.TabCriterios, tela.GridSetores},    {tela.TabCriterios, tela.GridCargos},
        {tela.TabCriterios, tela.GridContratos},  {tela.TabCriterios, tela.GridFuncSel},
        {tela.TabSelecionados, tela.GridRelCad},  {tela.TabGerador, tela.GridRelatorios},
    };
    for (const auto &g : grades) {
        tela.PageControl1->setCurrentWidget(g.aba);
        QCoreApplication::processEvents();
        ASSERT_TRUE(g.grade->isVisible()) << g.grade->objectName().toStdString();
        EXPECT_GT(g.grade->horizontalHeader()->length(), 0) << g.grade->objectName().toStdString();
        EXPECT_GE(g.grade->viewport()->width(), g.grade->horizontalHeader()->length())
            << g.grade->objectName().toStdString();
    }
    EXPECT_LE(tela.width(), 1366);

    // The criteria's marks read "Sim" (chosen, 0) and "Não", never the flag.
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 1 WHERE EMPRESA = 1 AND CODIGO = 2"));
    tela.PageControl1->setCurrentWidget(tela.TabCriterios);
    tela.GridContratos->dataSet()->refresh();
    QStringList marcas;
    for (DBGrid *g : {tela.GridSetores, tela.GridCargos, tela.GridContratos}) {
        const int ok = g->columnOf(QStringLiteral("IMPRIM"));
        ASSERT_GE(ok, 0);
        for (int r = 0; r < g->model()->rowCount(); ++r)
            marcas << g->model()->index(r, ok).data().toString();
    }
    EXPECT_TRUE(marcas.contains(QStringLiteral("Sim")));
    EXPECT_TRUE(marcas.contains(QString::fromUtf8("Não")));
    for (const QString &m : marcas)
        EXPECT_TRUE(m == QStringLiteral("Sim") || m == QString::fromUtf8("Não")) << m.toStdString();
}

} // namespace
