#include "TestZip.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/WorkbookWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::office;

namespace {

const QString Accents = QStringLiteral("JOSÉ D'ÁVILA — ação, pão, €, ñ");

class WorkbookRoundTrip : public testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // The sheet written by writeSample(), read back.
    Sheet writeAndRead()
    {
        WorkbookWriter w;
        writeSample(w);
        QString error;
        EXPECT_TRUE(w.save(path(QStringLiteral("folha.xlsx")), &error)) << error.toStdString();
        const ReadResult r = readFirstSheet(path(QStringLiteral("folha.xlsx")));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.sheet;
    }

    static void writeSample(WorkbookWriter &w)
    {
        w.addSheet(QStringLiteral("Funcionários"));
        w.setRowBold(0);
        const QStringList titles{QStringLiteral("CÓDIGO"), QStringLiteral("NOME"), QStringLiteral("ADMISSÃO"),
                                 QStringLiteral("SALÁRIO"), QStringLiteral("OBS")};
        for (int c = 0; c < titles.size(); ++c)
            w.writeText(0, c, titles[c]);
        w.setColumnWidth(1, 40);

        w.writeInteger(1, 0, 1);
        w.writeText(1, 1, Accents);
        w.writeDate(1, 2, QDate(2024, 1, 15));
        w.writeCurrency(1, 3, Currency::parse(QStringLiteral("-1234.5678")).value());
        w.writeText(1, 4, QStringLiteral("=SOMA(A1:A2)"));  // looks like a formula, is text

        // Row 2: column 2 left empty between filled cells.
        w.writeInteger(2, 0, 2);
        w.writeText(2, 1, QStringLiteral("  espaços nas pontas  "));
        w.writeCurrency(2, 3, Currency::parse(QStringLiteral("98765432.1234")).value(), QStringLiteral("#,##0.0000"));
        w.writeText(2, 4, QStringLiteral("linha1\r\nlinha2\ttab _x0041_ literal"));

        // Row 3: a midnight that does not exist on the local clock (daylight-saving
        // start in São Paulo, 04/11/2018) and a date with a time.
        w.writeDate(3, 2, QDate(2018, 11, 4));
        w.writeDateTime(3, 3, QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30), Qt::UTC));
        w.writeNumber(3, 4, 0.1 + 0.2, QStringLiteral("0.00"));
        w.writeDate(3, 0, QDate());  // a null date writes nothing

        // Row 5 (row 4 empty): a wide row.
        for (int c = 0; c < 300; ++c)
            w.writeInteger(5, c, c * 10);

        // A second sheet that the reader must not take.
        w.addSheet(QStringLiteral("Resumo"));
        w.writeText(0, 0, QStringLiteral("não é a primeira"));
        w.writeText(20, 20, QStringLiteral("longe"));
    }

    QTemporaryDir dir;
};

TEST_F(WorkbookRoundTrip, ReadsBackCellForCell)
{
    const Sheet s = writeAndRead();
    EXPECT_EQ(s.name, QStringLiteral("Funcionários"));
    EXPECT_EQ(s.rowCount(), 6);
    EXPECT_EQ(s.columnCount(), 300);

    EXPECT_EQ(s.at(0, 0).kind, CellKind::Text);
    EXPECT_EQ(s.at(0, 0).text, QStringLiteral("CÓDIGO"));
    EXPECT_EQ(s.at(0, 4).text, QStringLiteral("OBS"));

    EXPECT_EQ(s.at(1, 0).kind, CellKind::Number);
    EXPECT_EQ(s.at(1, 0).text, QStringLiteral("1"));
    EXPECT_EQ(s.at(1, 1).text, Accents);

    const Cell &admission = s.at(1, 2);
    EXPECT_EQ(admission.kind, CellKind::Date);
    EXPECT_EQ(admission.date, QDate(2024, 1, 15));
    EXPECT_EQ(admission.time, QTime(0, 0));
    EXPECT_EQ(admission.text, QStringLiteral("15/01/2024"));
    EXPECT_EQ(admission.numberFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(admission.number, QStringLiteral("45306"));

    const Cell &salary = s.at(1, 3);
    EXPECT_EQ(salary.kind, CellKind::Number);
    EXPECT_EQ(salary.number, QStringLiteral("-1234.5678"));
    EXPECT_EQ(salary.text, QStringLiteral("-1234,5678"));
    EXPECT_EQ(salary.currency(), Currency::parse(QStringLiteral("-1234.5678")));
    EXPECT_DOUBLE_EQ(salary.value, -1234.5678);
    EXPECT_EQ(salary.numberFormat, QStringLiteral("#,##0.00"));

    EXPECT_EQ(s.at(1, 4).kind, CellKind::Text);
    EXPECT_EQ(s.at(1, 4).text, QStringLiteral("=SOMA(A1:A2)"));

    EXPECT_EQ(s.at(2, 1).text, QStringLiteral("  espaços nas pontas  "));
    EXPECT_TRUE(s.at(2, 2).isEmpty());
    EXPECT_EQ(s.at(2, 2).text, QString());
    EXPECT_EQ(s.at(2, 3).currency(), Currency::parse(QStringLiteral("98765432.1234")));
    EXPECT_EQ(s.at(2, 3).numberFormat, QStringLiteral("#,##0.0000"));
    EXPECT_EQ(s.at(2, 4).text, QStringLiteral("linha1\r\nlinha2\ttab _x0041_ literal"));

    EXPECT_TRUE(s.at(3, 0).isEmpty());
    const Cell &gap = s.at(3, 2);
    EXPECT_EQ(gap.date, QDate(2018, 11, 4));
    EXPECT_EQ(gap.text, QStringLiteral("04/11/2018"));
    EXPECT_EQ(gap.dateTime(), QDateTime(QDate(2018, 11, 4), QTime(0, 0), Qt::UTC));
    const Cell &leap = s.at(3, 3);
    EXPECT_EQ(leap.kind, CellKind::Date);
    EXPECT_EQ(leap.date, QDate(2024, 2, 29));
    EXPECT_EQ(leap.time, QTime(13, 45, 30));
    EXPECT_EQ(leap.text, QStringLiteral("29/02/2024 13:45:30"));
    EXPECT_EQ(s.at(3, 4).text, QStringLiteral("0,3"));

    for (int c = 0; c < 5; ++c)
        EXPECT_TRUE(s.at(4, c).isEmpty()) << c;
    for (int c = 0; c < 300; ++c)
        ASSERT_EQ(s.at(5, c).text, QString::number(c * 10)) << c;
    EXPECT_TRUE(s.at(6, 0).isEmpty());      // beyond the range
    EXPECT_TRUE(s.at(0, 300).isEmpty());
    EXPECT_TRUE(s.at(-1, -1).isEmpty());
}

TEST_F(WorkbookRoundTrip, ImportGridHasColumnNumbersThenTheRows)
{
    const QList<QStringList> grid = toImportGrid(writeAndRead());
    ASSERT_EQ(grid.size(), 7);  // title row + 6 sheet rows
    for (const QStringList &row : grid)
        ASSERT_EQ(row.size(), 300);
    EXPECT_EQ(grid[0][0], QStringLiteral("0"));
    EXPECT_EQ(grid[0][299], QStringLiteral("299"));
    EXPECT_EQ(grid[1][1], QStringLiteral("NOME"));
    EXPECT_EQ(grid[2][0], QStringLiteral("1"));
    EXPECT_EQ(grid[2][2], QStringLiteral("15/01/2024"));
    EXPECT_EQ(grid[2][3], QStringLiteral("-1234,5678"));
    EXPECT_EQ(grid[3][2], QString());
    EXPECT_EQ(grid[6][299], QStringLiteral("2990"));
}

TEST_F(WorkbookRoundTrip, EmptyWorkbookIsAnEmptySheetAndAGridWithNoColumns)
{
    WorkbookWriter w;
    ASSERT_TRUE(w.save(path(QStringLiteral("vazia.xlsx"))));
    const ReadResult r = readFirstSheet(path(QStringLiteral("vazia.xlsx")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.sheet.name, QStringLiteral("Planilha1"));
    EXPECT_EQ(r.sheet.rowCount(), 0);
    EXPECT_EQ(r.sheet.columnCount(), 0);
    EXPECT_EQ(toImportGrid(r.sheet), QList<QStringList>{QStringList()});
}

TEST_F(WorkbookRoundTrip, WritesBoldTitlesFormatsWidthsAndEverySheet)
{
    WorkbookWriter w;
    writeSample(w);
    ASSERT_TRUE(w.save(path(QStringLiteral("folha.xlsx"))));
    // Look into the package itself: the reader does not report styles or widths.
    const QString file = path(QStringLiteral("folha.xlsx"));
    const QByteArray workbook = test::readZipPart(file, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbook.contains("name=\"Funcionários\""));
    EXPECT_TRUE(workbook.contains("name=\"Resumo\""));
    const QByteArray styles = test::readZipPart(file, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00\""));
    EXPECT_TRUE(styles.contains("formatCode=\"dd/mm/yyyy\""));
    EXPECT_TRUE(styles.contains("<b/>"));
    const QByteArray sheet = test::readZipPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<col min=\"2\" max=\"2\" width=\"40.7109375\""));
    EXPECT_FALSE(sheet.contains("<f>"));  // the formula-looking text is not a formula
}

// Saving writes everything or nothing: on failure the target keeps what it had.
class WorkbookSave : public testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QStringList filesInDir() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

TEST_F(WorkbookSave, FailedSaveLeavesTheOldFileAndNoLeftovers)
{
    const QString target = path(QStringLiteral("relatorio.xlsx"));
    ASSERT_TRUE(test::writeFileBytes(target, "conteúdo anterior"));

    struct Case {
        const char *name;
        std::function<void(WorkbookWriter &)> fill;
        const char *reason;
    } cases[] = {
        {"TextTooLong", [](WorkbookWriter &w) {
             w.writeText(0, 0, QStringLiteral("ok"));
             w.writeText(1, 1, QString(40000, QLatin1Char('x')));
         }, "texto com mais de 32767 caracteres na célula B2 da aba \"Planilha1\""},
        {"BadSheetName", [](WorkbookWriter &w) { w.addSheet(QStringLiteral("Jan/2024")); },
         "nome de aba inválido \"Jan/2024\""},
        {"RepeatedSheetName", [](WorkbookWriter &w) {
             w.addSheet(QStringLiteral("Dados"));
             w.addSheet(QStringLiteral("DADOS"));
         }, "nome de aba repetido \"DADOS\""},
        {"CellOutsideTheSheet", [](WorkbookWriter &w) { w.writeInteger(1048576, 0, 1); },
         "célula fora dos limites da planilha (linha 1048577, coluna 1)"},
    };
    for (const Case &c : cases) {
        WorkbookWriter w;
        c.fill(w);
        QString error;
        EXPECT_FALSE(w.save(target, &error)) << c.name;
        EXPECT_EQ(error, QStringLiteral("Não foi possível gravar a planilha %1: %2")
                             .arg(QDir::toNativeSeparators(target), QString::fromUtf8(c.reason)))
            << c.name;
        EXPECT_EQ(test::readFileBytes(target), QByteArray("conteúdo anterior")) << c.name;
        EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("relatorio.xlsx")}) << c.name;
    }
}

TEST_F(WorkbookSave, FolderThatDoesNotExistIsRefused)
{
    WorkbookWriter w;
    w.writeText(0, 0, QStringLiteral("x"));
    const QString target = path(QStringLiteral("nao/existe/relatorio.xlsx"));
    QString error;
    EXPECT_FALSE(w.save(target, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Não foi possível gravar a planilha ") + QDir::toNativeSeparators(target)))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(WorkbookSave, SavingAgainReplacesTheWholeFile)
{
    const QString target = path(QStringLiteral("relatorio.xlsx"));
    {
        WorkbookWriter w;
        for (int r = 0; r < 500; ++r)
            w.writeText(r, 0, QStringLiteral("linha %1").arg(r));
        ASSERT_TRUE(w.save(target));
    }
    WorkbookWriter w;
    w.writeText(0, 0, QStringLiteral("nova"));
    ASSERT_TRUE(w.save(target));
    const ReadResult r = readFirstSheet(target);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.sheet.rowCount(), 1);
    EXPECT_EQ(r.sheet.at(0, 0).text, QStringLiteral("nova"));
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("relatorio.xlsx")});
}

} // namespace
