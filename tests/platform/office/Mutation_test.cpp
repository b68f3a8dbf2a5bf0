// Damaged workbooks: bytes changed anywhere must give either a sheet or the
// message, never a crash or a hang.

#include "Biff8Writer.h"
#include "TestZip.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/WorkbookWriter.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz::office;

namespace {

TEST(DamagedXls, ChangedBytesNeverCrash)
{
    // One cell of each kind goes in, so that a changed byte can hit different sorts of record.
    test::Biff8Writer b;
    const int dateXf = b.addXf(b.addFormat(QStringLiteral("dd/mm/yyyy")));
    const int s = b.addSheet(QStringLiteral("Dados"));
    b.labelSst(s, 0, 0, 0, b.sharedString(QStringLiteral("CÓDIGO")));
    b.label(s, 0, 1, 0, QStringLiteral("NOME"));
    b.number(s, 1, 0, dateXf, 45306);
    b.formulaText(s, 1, 1, 0, QStringLiteral("texto"));
    b.formulaNumber(s, 1, 2, 0, 1.5);
    b.boolean(s, 1, 3, 0, true);
    // The same workbook is built in two layouts, so damage reaches both ways of storing its
    // stream.
    for (const bool mini : {false, true}) {
        b.miniStream = mini;
        const QByteArray good = b.compoundFile();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mutada.xls"));
        // Fixed seeds make each run change the same bytes, so a failing round can be repeated.
        QRandomGenerator rng(mini ? 7 : 11);
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = good;
            // One to four bytes change per round, each round starting again from the good file.
            const int changes = 1 + int(rng.bounded(4));
            for (int i = 0; i < changes; ++i)
                bytes[qsizetype(rng.bounded(quint32(bytes.size())))] = char(rng.bounded(256));
            ASSERT_TRUE(test::writeFileBytes(path, bytes));
            const ReadResult r = readFirstSheet(path);
            // Success is allowed even with altered values, since a changed digit may still be a
            // valid one. Only a refusal has a condition: no rows come back.
            if (!r.ok) {
                EXPECT_EQ(r.sheet.rowCount(), 0);
            }
        }
    }
}

TEST(DamagedXlsx, ChangedBytesInsideThePartsNeverCrash)
{
    // The parts are changed before zipping, so that the checksums agree and the
    // damage reaches the XML readers.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("boa.xlsx"));
    WorkbookWriter w;
    w.writeText(0, 0, QStringLiteral("CÓDIGO"));
    w.writeCurrency(1, 0, zuzaz::Currency::fromRaw(-12345678));
    w.writeDate(1, 1, QDate(2024, 1, 15));
    w.writeText(1, 2, QStringLiteral("José"));
    ASSERT_TRUE(w.save(source));
    // The order matters: the loop below damages parts by index and leaves the first two alone.
    const QStringList names{QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
                            QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
                            QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/styles.xml"),
                            QStringLiteral("xl/sharedStrings.xml")};
    QList<test::ZipPart> parts;
    for (const QString &name : names) {
        parts.append({name, test::readZipPart(source, name)});
        // An empty part would have no byte to change, and the random position below would fall
        // outside it.
        ASSERT_FALSE(parts.last().content.isEmpty()) << name.toStdString();
    }
    const QString path = dir.filePath(QStringLiteral("mutada.xlsx"));
    QRandomGenerator rng(3);
    for (int round = 0; round < 300; ++round) {
        QList<test::ZipPart> changed = parts;
        // Picks index 2 to 6, from xl/workbook.xml to the shared strings. The list is a copy, so
        // damage does not build up from round to round.
        QByteArray &bytes = changed[2 + int(rng.bounded(5))].content;
        const int changes = 1 + int(rng.bounded(3));
        for (int i = 0; i < changes; ++i)
            bytes[qsizetype(rng.bounded(quint32(bytes.size())))] = char(rng.bounded(256));
        ASSERT_TRUE(test::writeZip(path, changed));
        const ReadResult r = readFirstSheet(path);
        if (!r.ok) {
            EXPECT_EQ(r.sheet.rowCount(), 0);
        }
    }
}

} // namespace
