#include "data/Dados.h"
#include "data/screens/RotinasTela.h"
#include "platform/office/WorkbookWriter.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

TEST(ImportaExcelGrid, FirstSheetWithColumnNumbersInRowZero)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("func.xlsx"));
    office::WorkbookWriter w;
    w.addSheet(QStringLiteral("Dados"));
    w.writeText(0, 0, QStringLiteral("MATRÍCULA"));
    w.writeText(0, 1, QStringLiteral("VALOR"));
    w.writeInteger(1, 0, 12);
    w.writeCurrency(1, 1, *Currency::parse(QStringLiteral("-1234.5")));
    QString error;
    ASSERT_TRUE(w.save(path, &error)) << error.toStdString();

    QTableWidget grid;
    ASSERT_TRUE(ImportaExcel(&grid, path));
    ASSERT_EQ(grid.rowCount(), 3);
    ASSERT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("0"));
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid.item(1, 0)->text(), QStringLiteral("MATRÍCULA"));
    EXPECT_EQ(grid.item(2, 0)->text(), QStringLiteral("12"));
    EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral("-1234,5"));
}

TEST(ImportaExcelGrid, UnreadableWorkbookLeavesTheGridAlone)
{
    QTableWidget grid(1, 1);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("antes")));
    EXPECT_THROW(ImportaExcel(&grid, QStringLiteral("/nao/existe.xlsx")), std::runtime_error);
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("antes"));
}

// A stray value far away from the table: refused with a message, the grid untouched.
TEST(ImportaExcelGrid, AStrayFarCellIsRefusedInsteadOfExhaustingMemory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("perdida.xlsx"));
    office::WorkbookWriter w;
    w.addSheet(QStringLiteral("Dados"));
    w.writeText(0, 0, QStringLiteral("MATRÍCULA"));
    w.writeText(1048575, 16383, QStringLiteral("x"));  // XFD1048576
    QString error;
    ASSERT_TRUE(w.save(path, &error)) << error.toStdString();
    QTableWidget grid(1, 1);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("antes")));
    try {
        ImportaExcel(&grid, path);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("A planilha tem dados na célula XFD1048576")))
            << e.what();
    }
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("antes"));
}

TEST(JustificaTextoEditor, JustifiesSelectionOrWholeTextAndKeepsTheSelection)
{
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("primeiro\nsegundo\nterceiro"));
    QTextCursor c(editor.document());
    c.setPosition(10);
    c.setPosition(12, QTextCursor::KeepAnchor);  // inside the second paragraph
    editor.setTextCursor(c);
    JustificaTexto(&editor, false);
    auto alignment = [&](int block) { return editor.document()->findBlockByNumber(block).blockFormat().alignment(); };
    EXPECT_NE(alignment(0), Qt::AlignJustify);
    EXPECT_EQ(alignment(1), Qt::AlignJustify);
    EXPECT_EQ(editor.textCursor().selectionStart(), 10);
    EXPECT_EQ(editor.textCursor().selectionEnd(), 12);
    JustificaTexto(&editor, true);
    EXPECT_EQ(alignment(0), Qt::AlignJustify);
    EXPECT_EQ(alignment(2), Qt::AlignJustify);
}

class MainModuleRoutines : public ::testing::Test {
protected:
    test::TestDatabase database;
    test::ScopedPrompter prompter;
    TDMDados dados;
    void SetUp() override
    {
        dados.TOLV.setDatabase(database.path());
        dados.TOLV.connect();
    }
};

TEST_F(MainModuleRoutines, ConfirmaExclusaoAsksThenDeletesAndApplies)
{
    ClientDataSet &cds = *dados.CDS_TabOco;
    cds.open();
    EXPECT_FALSE(dados.ConfirmaExclusao(cds));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo Vazio Excluir ???")});

    dados.TOLV.connection().execute(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO) VALUES (101, 'DOENÇA')"));
    cds.close();
    cds.open();
    prompter->answerConfirm(false);
    EXPECT_FALSE(dados.ConfirmaExclusao(cds));
    prompter->answerConfirm(true);
    EXPECT_TRUE(dados.ConfirmaExclusao(cds));
    EXPECT_EQ(prompter->questions(), (QStringList{QStringLiteral("Excluir Este Registro ?"), QStringLiteral("Excluir Este Registro ?")}));
    EXPECT_EQ(dados.TOLV.connection().execute(QStringLiteral("SELECT COUNT(*) FROM TABOCO")).rows[0][0].toLongLong(), 0);
}

TEST_F(MainModuleRoutines, DescricaoMesByNumberOrTheFirstRow)
{
    for (int m : {3, 1, 2})
        dados.TOLV.connection().execute(QStringLiteral("INSERT INTO MESES (MESANO, NOME, MES) VALUES (?, ?, ?)"),
                                        {QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')),
                                         QStringList{QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO")}[m - 1],
                                         m});
    EXPECT_EQ(dados.DescricaoMes(3), QStringLiteral("MARÇO"));
    EXPECT_EQ(dados.DescricaoMes(9), QStringLiteral("JANEIRO"));
    EXPECT_FALSE(dados.CDS_Meses->active());
}

} // namespace
