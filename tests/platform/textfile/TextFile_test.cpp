#include "platform/textfile/Cp1252.h"
#include "platform/textfile/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    bool lossless = false;
    EXPECT_EQ(cp1252::encode(text, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Cp1252, HighRangeIsWindowsNotLatin1)
{
    EXPECT_EQ(cp1252::decode(QByteArray("\x80")), QStringLiteral("€"));
    EXPECT_EQ(cp1252::decode(QByteArray("\x96")), QStringLiteral("–"));
    EXPECT_EQ(cp1252::decode(QByteArray("\x93\x94")), QStringLiteral("“”"));
    EXPECT_EQ(cp1252::encode(QStringLiteral("ção")), QByteArray("\xe7\xe3o"));
    bool lossless = true;
    EXPECT_EQ(cp1252::encode(QStringLiteral("a\u4e2db"), &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
}

TEST(TextFile, WritesCrLfAndWindows1252)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    TextFileWriter w;
    ASSERT_TRUE(w.open(path));
    w.writeLine(QStringLiteral("JOSÉ D'ÁVILA"));
    w.writeLine(QStringLiteral("€ 10"));
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(readBytes(path), QByteArray("JOS\xc9 D'\xc1VILA\r\n\x80 10\r\n"));
    EXPECT_EQ(TextFileReader::readAll(path).value(),
              (QStringList{QStringLiteral("JOSÉ D'ÁVILA"), QStringLiteral("€ 10")}));
}

TEST(TextFile, NothingIsWrittenUntilCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("parcial.txt"));
    writeBytes(path, "antigo\r\n");
    {
        TextFileWriter w;
        ASSERT_TRUE(w.open(path));
        w.writeLine(QStringLiteral("novo"));
        // destroyed without commit: the old file stays whole
    }
    EXPECT_EQ(readBytes(path), QByteArray("antigo\r\n"));
}

TEST(TextFile, ReadAheadNeverInterpretsTheLastLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.txt"));
    writeBytes(path, "TOLV0 um\r\n");
    EXPECT_TRUE(TextFileReader::readAhead(path)->isEmpty());
    writeBytes(path, "TOLV0 um\r\nFIM\r\n");
    EXPECT_EQ(TextFileReader::readAhead(path).value(), QStringList{QStringLiteral("TOLV0 um")});
    writeBytes(path, "a\nb\rc");  // LF and lone CR also end lines
    EXPECT_EQ(TextFileReader::readAhead(path).value(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(TextFileReader::readAhead(dir.filePath(QStringLiteral("nao-existe.txt"))).has_value());
}

TEST(TextFile, FixedColumns)
{
    const QString line = QStringLiteral("TOLV0   Demo  00001");
    EXPECT_EQ(columns(line, 15, 19), QStringLiteral("00001"));
    EXPECT_EQ(columns(line, 9, 20), QStringLiteral("Demo  00001"));  // cut short where the line ends
    EXPECT_EQ(columns(line, 25, 39), QString());
}

} // namespace
