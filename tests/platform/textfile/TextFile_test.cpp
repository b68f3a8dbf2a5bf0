#include "platform/textfile/Cp1252.h"
#include "platform/textfile/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>

#include <sys/stat.h>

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

// A file handed to a reader is read only when it is a regular file within the reader's
// bound: a pipe (which would hold the reader for ever), a folder or a file past the bound
// is refused at once with the reason in Portuguese, and nothing of it is read.
TEST(TextFile, OnlyRegularFilesWithinTheBoundAreRead)
{
    QTemporaryDir dir;
    const QString fila = dir.filePath(QStringLiteral("retorno.ret"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    const QString grande = dir.filePath(QStringLiteral("grande.txt"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(2 * 1024 * 1024 + 1));  // one line of 2 MB, all NUL
    }
    const QString pequeno = dir.filePath(QStringLiteral("pequeno.txt"));
    writeBytes(pequeno, "linha 1\r\nlinha 2\r\n");
    const struct {
        QString caminho;
        qint64 limite;
        const char *motivo;  // empty: read
    } casos[] = {
        {fila, textfile::LimitePadraoLeitura, "\"retorno.ret\" não é um arquivo comum"},
        {dir.path(), textfile::LimitePadraoLeitura, "é uma pasta, não um arquivo"},
        {grande, 2 * 1024 * 1024, "O arquivo \"grande.txt\" tem 3 MB; o máximo aceito para ele é 2 MB."},
        {pequeno, 18, ""},
        {pequeno, 17, "O arquivo \"pequeno.txt\" tem 18 bytes; o máximo aceito para ele é 17 bytes."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        const auto inicio = std::chrono::steady_clock::now();
        TextFileReader leitor(TextEncoding::Windows1252, c.limite);
        const bool aberto = leitor.open(c.caminho);
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(1));
        if (*c.motivo == 0) {
            EXPECT_TRUE(aberto) << leitor.errorString().toStdString();
            EXPECT_EQ(leitor.readLine(), QStringLiteral("linha 1"));
            continue;
        }
        EXPECT_FALSE(aberto);
        EXPECT_TRUE(leitor.errorString().contains(QString::fromUtf8(c.motivo))) << leitor.errorString().toStdString();
        QString motivo;
        EXPECT_FALSE(textfile::leArquivo(c.caminho, c.limite, &motivo).has_value());
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << motivo.toStdString();
    }
    // The readers with no closer bound take the common one.
    EXPECT_FALSE(TextFileReader::readAll(fila).has_value());
    EXPECT_TRUE(TextFileReader::readAll(grande).has_value());
}

} // namespace
