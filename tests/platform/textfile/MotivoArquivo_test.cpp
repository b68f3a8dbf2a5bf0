#include "platform/textfile/MotivoArquivo.h"
#include "platform/textfile/TextFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace zuzaz;

// A clerk reads "Não foi possível gravar o arquivo X: permissão negada", not the
// operating system's English.
TEST(MotivoArquivo, ReasonsAClerkMeetsAreInPortuguese)
{
    const struct {
        QString ingles;
        const char *portugues;
    } casos[] = {
        {QString::fromLocal8Bit(std::strerror(EACCES)), "permissão negada"},
        {QString::fromLocal8Bit(std::strerror(ENOENT)), "arquivo ou pasta não encontrado"},
        {QString::fromLocal8Bit(std::strerror(ENOSPC)), "não há espaço livre no disco"},
        {QString::fromLocal8Bit(std::strerror(EROFS)), "o disco ou a pasta é somente leitura"},
        {QStringLiteral("Existing file /tmp/x.txt is not writable"), "o arquivo existente não pode ser gravado"},
        {QStringLiteral("Cannot open for output: ") + QString::fromLocal8Bit(std::strerror(EACCES)),
         "não foi possível abrir o arquivo para gravação: permissão negada"},
        {QStringLiteral("execve: ") + QString::fromLocal8Bit(std::strerror(ENOENT)),
         "não foi possível executar o programa: arquivo ou pasta não encontrado"},
        {QStringLiteral("Partial write. Partition full?"), "gravação incompleta: o disco pode estar cheio"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(textfile::motivoEmPortugues(c.ingles), QString::fromUtf8(c.portugues)) << c.ingles.toStdString();
}

TEST(MotivoArquivo, AnUnknownReasonIsKeptRatherThanHidden)
{
    EXPECT_EQ(textfile::motivoEmPortugues(QStringLiteral("Strange device failure 42")),
              QStringLiteral("Strange device failure 42"));
}

TEST(MotivoArquivo, TheTextFileLayerReportsInPortuguese)
{
    QTemporaryDir dir;
    TextFileWriter w;
    EXPECT_FALSE(w.open(dir.filePath(QStringLiteral("pasta-que-nao-existe/arquivo.txt"))));
    EXPECT_EQ(w.errorString(), QStringLiteral("arquivo ou pasta não encontrado"));

    TextFileReader r;
    EXPECT_FALSE(r.open(dir.filePath(QStringLiteral("nada.txt"))));
    EXPECT_EQ(r.errorString(), QStringLiteral("arquivo ou pasta não encontrado"));
}
