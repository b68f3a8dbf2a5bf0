// Old .xls workbooks, made by the small BIFF8 writer of these tests.

#include "Biff8Writer.h"
#include "platform/office/Spreadsheet.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::office;
using zuzaz::office::test::Biff8Writer;

namespace {

// Sheet "Dados" is first in the sheet list but its records come after those of
// "Outra" in the stream.
Biff8Writer sampleBook(bool date1904 = false)
{
    Biff8Writer b;
    b.date1904 = date1904;
    b.reverseSheetStreams = true;
    const int dateXf = b.addXf(b.addFormat(QStringLiteral("dd/mm/yyyy")));
    const int builtinDateXf = b.addXf(14);
    const int dateTimeXf = b.addXf(22);
    const int moneyXf = b.addXf(4);

    const int dados = b.addSheet(QStringLiteral("Dados"));
    const int outra = b.addSheet(QStringLiteral("Outra"));

    const QStringList titles{QStringLiteral("CÓDIGO"), QStringLiteral("NOME"), QStringLiteral("ADMISSÃO"),
                             QStringLiteral("SALÁRIO")};
    for (int c = 0; c < titles.size(); ++c)
        b.labelSst(dados, 0, c, 0, b.sharedString(titles[c]));

    b.rkInteger(dados, 1, 0, 0, 1);
    b.label(dados, 1, 1, 0, QStringLiteral("José da Conceição"));
    b.number(dados, 1, 2, dateXf, 45306);
    b.number(dados, 1, 3, moneyXf, -1234.5678);

    b.rkInteger(dados, 2, 0, 0, 2);
    b.labelSst(dados, 2, 1, 0, b.sharedString(QStringLiteral("Maria Antônia")));
    // column 2 left empty
    b.rkHundredths(dados, 2, 3, moneyXf, 123456);

    b.number(dados, 4, 0, dateTimeXf, 45306.5);
    b.number(dados, 4, 1, 0, 0.1 + 0.2);
    b.number(dados, 4, 2, builtinDateXf, 43408);
    b.rkInteger(dados, 4, 5, 0, -7);

    b.labelSst(outra, 0, 0, 0, b.sharedString(QStringLiteral("NÃO LER")));
    b.number(outra, 30, 10, 0, 1);
    return b;
}

class XlsWorkbook : public testing::Test {
protected:
    ReadResult read(const Biff8Writer &book)
    {
        const QString path = dir.filePath(QStringLiteral("antiga.xls"));
        EXPECT_TRUE(book.save(path));
        return readFirstSheet(path);
    }
    QTemporaryDir dir;
};

TEST_F(XlsWorkbook, FirstSheetByTheSheetListWithItsCells)
{
    const ReadResult r = read(sampleBook());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Sheet &s = r.sheet;
    EXPECT_EQ(s.name, QStringLiteral("Dados"));
    EXPECT_EQ(s.rowCount(), 5);
    EXPECT_EQ(s.columnCount(), 6);

    EXPECT_EQ(s.at(0, 0).text, QStringLiteral("CÓDIGO"));
    EXPECT_EQ(s.at(0, 2).text, QStringLiteral("ADMISSÃO"));
    EXPECT_EQ(s.at(0, 3).text, QStringLiteral("SALÁRIO"));

    EXPECT_EQ(s.at(1, 0).kind, CellKind::Number);
    EXPECT_EQ(s.at(1, 0).text, QStringLiteral("1"));
    EXPECT_EQ(s.at(1, 1).text, QStringLiteral("José da Conceição"));
    EXPECT_EQ(s.at(1, 2).kind, CellKind::Date);
    EXPECT_EQ(s.at(1, 2).date, QDate(2024, 1, 15));
    EXPECT_EQ(s.at(1, 2).text, QStringLiteral("15/01/2024"));
    EXPECT_DOUBLE_EQ(s.at(1, 2).value, 45306);
    EXPECT_EQ(s.at(1, 3).number, QStringLiteral("-1234.5678"));
    EXPECT_EQ(s.at(1, 3).text, QStringLiteral("-1234,5678"));
    EXPECT_EQ(s.at(1, 3).currency(), Currency::parse(QStringLiteral("-1234.5678")));

    EXPECT_EQ(s.at(2, 1).text, QStringLiteral("Maria Antônia"));
    EXPECT_TRUE(s.at(2, 2).isEmpty());
    EXPECT_EQ(s.at(2, 3).currency(), Currency::parse(QStringLiteral("1234.56")));

    for (int c = 0; c < s.columnCount(); ++c)
        EXPECT_TRUE(s.at(3, c).isEmpty()) << c;

    EXPECT_EQ(s.at(4, 0).kind, CellKind::Date);
    EXPECT_EQ(s.at(4, 0).dateTime(), QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(s.at(4, 0).text, QStringLiteral("15/01/2024 12:00:00"));
    EXPECT_EQ(s.at(4, 1).text, QStringLiteral("0,3"));
    EXPECT_EQ(s.at(4, 2).date, QDate(2018, 11, 4));
    EXPECT_EQ(s.at(4, 5).text, QStringLiteral("-7"));
}

TEST_F(XlsWorkbook, ImportGridOfAnOldWorkbook)
{
    const ReadResult r = read(sampleBook());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QList<QStringList> grid = toImportGrid(r.sheet);
    ASSERT_EQ(grid.size(), 6);
    EXPECT_EQ(grid[0], (QStringList{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(grid[2], (QStringList{"1", "José da Conceição", "15/01/2024", "-1234,5678", "", ""}));
    EXPECT_EQ(grid[3], (QStringList{"2", "Maria Antônia", "", "1234,56", "", ""}));
}

TEST_F(XlsWorkbook, NineteenOhFourDates)
{
    const ReadResult r = read(sampleBook(true));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.sheet.at(1, 2).date, QDate(1904, 1, 1).addDays(45306));
    EXPECT_DOUBLE_EQ(r.sheet.at(1, 2).value, 45306);
}

TEST_F(XlsWorkbook, CutShortIsRefusedWhole)
{
    const Biff8Writer book = sampleBook();
    const QByteArray whole = book.compoundFile();
    // Header, allocation table and directory take 1536 bytes; the records follow.
    const qsizetype records = book.workbookStream().size();
    const QString path = dir.filePath(QStringLiteral("cortada.xls"));
    for (qsizetype size : {qsizetype(600), qsizetype(1600), 1536 + records / 2, 1536 + records - 6}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole.left(size));
        f.close();
        const ReadResult r = readFirstSheet(path);
        EXPECT_FALSE(r.ok) << size;
        EXPECT_EQ(r.error, QStringLiteral("Arquivo de planilha inválido ou danificado: ") + QDir::toNativeSeparators(path));
        EXPECT_EQ(r.sheet.rowCount(), 0) << size;
    }
}

TEST_F(XlsWorkbook, FormulaResultsBooleansAndErrors)
{
    for (const bool mini : {false, true}) {
        SCOPED_TRACE(mini ? "mini stream" : "regular stream");
        Biff8Writer b;
        b.miniStream = mini;
        const int dateXf = b.addXf(b.addFormat(QStringLiteral("dd/mm/yyyy")));
        const int sheet = b.addSheet(QStringLiteral("Cálculo"));
        b.rkInteger(sheet, 0, 0, 0, 5);
        b.formulaNumber(sheet, 0, 1, 0, 42.5);
        b.formulaNumber(sheet, 0, 2, dateXf, 45306);
        b.formulaText(sheet, 0, 3, 0, QStringLiteral("Conceição"));
        b.formulaBoolean(sheet, 0, 4, 0, true);
        b.formulaError(sheet, 0, 5, 0, 0x07);
        b.boolean(sheet, 1, 0, 0, false);
        b.error(sheet, 1, 1, 0, 0x2A);
        b.formulaText(sheet, 1, 2, 0, QString());  // an empty result
        ASSERT_EQ(b.workbookStream().size() < 4096, true);

        const ReadResult r = read(b);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const Sheet &s = r.sheet;
        EXPECT_EQ(s.name, QStringLiteral("Cálculo"));
        EXPECT_EQ(s.at(0, 0).text, QStringLiteral("5"));
        EXPECT_EQ(s.at(0, 1).kind, CellKind::Number);
        EXPECT_EQ(s.at(0, 1).text, QStringLiteral("42,5"));
        EXPECT_EQ(s.at(0, 1).currency(), Currency::parse(QStringLiteral("42.5")));
        EXPECT_EQ(s.at(0, 2).kind, CellKind::Date);
        EXPECT_EQ(s.at(0, 2).text, QStringLiteral("15/01/2024"));
        EXPECT_EQ(s.at(0, 2).numberFormat, QStringLiteral("dd/mm/yyyy"));
        EXPECT_EQ(s.at(0, 3).kind, CellKind::Text);
        EXPECT_EQ(s.at(0, 3).text, QStringLiteral("Conceição"));
        EXPECT_EQ(s.at(0, 4).kind, CellKind::Boolean);
        EXPECT_EQ(s.at(0, 4).text, QStringLiteral("VERDADEIRO"));
        EXPECT_EQ(s.at(0, 5).kind, CellKind::Error);
        EXPECT_EQ(s.at(0, 5).text, QStringLiteral("#DIV/0!"));
        EXPECT_EQ(s.at(1, 0).kind, CellKind::Boolean);
        EXPECT_EQ(s.at(1, 0).text, QStringLiteral("FALSO"));
        EXPECT_EQ(s.at(1, 1).kind, CellKind::Error);
        EXPECT_EQ(s.at(1, 1).text, QStringLiteral("#N/A"));
        EXPECT_TRUE(s.at(1, 2).isEmpty());
        EXPECT_EQ(s.columnCount(), 6);
        EXPECT_EQ(s.rowCount(), 2);
    }
}

TEST_F(XlsWorkbook, PasswordProtectedIsRefusedWithItsOwnMessage)
{
    Biff8Writer book = sampleBook();
    book.passwordProtected = true;
    const ReadResult r = read(book);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("Planilha protegida por senha: ")
                           + QDir::toNativeSeparators(dir.filePath(QStringLiteral("antiga.xls"))));
    EXPECT_EQ(r.sheet.rowCount(), 0);
}

TEST_F(XlsWorkbook, EncryptedXlsxIsRefusedAsProtected)
{
    // An .xlsx saved with a password is a compound file with an
    // "EncryptedPackage" stream (its content does not matter here).
    Biff8Writer book = sampleBook();
    book.streamName = QStringLiteral("EncryptedPackage");
    const ReadResult r = read(book);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("Planilha protegida por senha: ")
                           + QDir::toNativeSeparators(dir.filePath(QStringLiteral("antiga.xls"))));
}

} // namespace
