#include "platform/textfile/MotivoArquivo.h"
#include "platform/textfile/TextFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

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

// A file the clerk or another program hands the system (a table, a workbook, a document,
// a list) is refused with one message naming it and saying what happened, in Portuguese,
// whatever the path: one the system does not take for its length (a name past 255 bytes,
// a path past 4095) is not "not found", and the message names it in a line or two.
TEST(MotivoArquivo, AFileHandedToTheSystemIsRefusedNamingItAndWhy)
{
    QTemporaryDir dir;
    const QString pasta = QDir::toNativeSeparators(dir.path());
    const QString nomeLongo = QString(300, QLatin1Char('a')) + QStringLiteral(".dbf");
    QString caminhoLongo = dir.path();
    for (int i = 0; i < 25; ++i)
        caminhoLongo += QLatin1Char('/') + QString(200, QLatin1Char('b'));
    caminhoLongo += QStringLiteral("/FUNC.DBF");
    const QString fila = dir.filePath(QStringLiteral("fila.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    const QString lista = dir.filePath(QStringLiteral("lista.txt"));
    {
        QFile f(lista);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1;ANA\r\n2;BIA\r\n");
    }
    const struct {
        const char *caso;
        QString caminho;
        QString mensagem;  // empty: read
    } casos[] = {
        {"missing", dir.filePath(QStringLiteral("nada.txt")), QStringLiteral("Arquivo não encontrado: %1/nada.txt").arg(pasta)},
        {"folder", dir.path(), QStringLiteral("Não foi possível abrir o arquivo: %1 (é uma pasta, não um arquivo)").arg(pasta)},
        {"pipe", fila,
         QStringLiteral("Não foi possível abrir o arquivo: %1/fila.txt (não é um arquivo comum (é uma fila ou um "
                        "dispositivo))").arg(pasta)},
        {"past the bound", lista,
         QStringLiteral("Não foi possível abrir o arquivo: %1/lista.txt (tem 14 bytes; o máximo aceito para ele é 10 "
                        "bytes)").arg(pasta)},
        {"name too long", dir.filePath(nomeLongo),
         QStringLiteral("Não foi possível abrir o arquivo: %1 (o nome \"%2…%3\" passa dos 255 caracteres que o sistema "
                        "aceita num nome de arquivo)")
             .arg(textfile::caminhoExibido(dir.filePath(nomeLongo)), QString(25, QLatin1Char('a')),
                  QString(21, QLatin1Char('a')) + QStringLiteral(".dbf"))},
        {"path too long", caminhoLongo,
         QStringLiteral("Não foi possível abrir o arquivo: %1 (o caminho passa dos 4.095 caracteres que o sistema aceita)")
             .arg(textfile::caminhoExibido(caminhoLongo))},
        {"read", lista, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QString mensagem;
        const auto lido = textfile::leArquivoRecebido(c.caminho, c.mensagem.isEmpty() ? 14 : 10, &mensagem);
        if (c.mensagem.isEmpty()) {
            ASSERT_TRUE(lido.has_value()) << mensagem.toStdString();
            EXPECT_EQ(*lido, QByteArray("1;ANA\r\n2;BIA\r\n"));
            continue;
        }
        EXPECT_FALSE(lido.has_value());
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_LT(mensagem.size(), 400);
        // The text-file reader and writer say the same in their own words, never empty.
        TextFileReader leitor(TextEncoding::Windows1252, 10);
        EXPECT_FALSE(leitor.open(c.caminho));
        EXPECT_FALSE(leitor.errorString().isEmpty());
        EXPECT_FALSE(leitor.errorString().contains(QStringLiteral("too long"))) << leitor.errorString().toStdString();
    }
    const struct {
        const char *caso;
        QString caminho;
        const char *motivo;
    } gravacoes[] = {
        {"folder", dir.path(), "o caminho é uma pasta, não um arquivo"},
        {"name too long", dir.filePath(nomeLongo), "passa dos 255 caracteres que o sistema aceita num nome de arquivo"},
        {"folder name too long", dir.filePath(nomeLongo + QStringLiteral("/x.txt")),
         "passa dos 255 caracteres que o sistema aceita num nome de pasta"},
        {"path too long", caminhoLongo, "o caminho passa dos 4.095 caracteres que o sistema aceita"},
    };
    for (const auto &g : gravacoes) {
        SCOPED_TRACE(g.caso);
        TextFileWriter w;
        EXPECT_FALSE(w.open(g.caminho));
        EXPECT_TRUE(w.errorString().contains(QString::fromUtf8(g.motivo))) << w.errorString().toStdString();
    }
}

// An outside program (a converter) that gives nothing is said as such: never an empty
// reason, whether it could not start, ran past its time, fell or ended with an error.
TEST(MotivoArquivo, AnOutsideProgramThatGivesNothingSaysWhy)
{
    const struct {
        const char *caso;
        QString programa;
        QString script;
        int limiteMs;
        const char *motivo;  // empty: no failure
    } casos[] = {
        {"ends well", QStringLiteral("/bin/sh"), QStringLiteral("exit 0"), 10000, ""},
        {"error with its message", QStringLiteral("/bin/sh"), QStringLiteral("echo 'arquivo ruim' >&2; exit 3"), 10000,
         "o programa terminou com o código de erro 3: arquivo ruim"},
        {"error without a message", QStringLiteral("/bin/sh"), QStringLiteral("exit 1"), 10000,
         "o programa terminou com o código de erro 1"},
        {"falls", QStringLiteral("/bin/sh"), QStringLiteral("kill -9 $$"), 10000, "o programa terminou com falha"},
        {"past its time", QStringLiteral("/bin/sh"), QStringLiteral("sleep 20"), 300,
         "o programa não terminou em 1 segundo e foi interrompido"},
        {"not there", QStringLiteral("/programa/que/nao/existe"), QString(), 10000,
         "arquivo ou pasta não encontrado"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QProcess p;
        p.start(c.programa, {QStringLiteral("-c"), c.script});
        const bool terminou = p.waitForFinished(c.limiteMs);
        if (!terminou) {
            p.kill();
            p.waitForFinished(1000);
        }
        const QString motivo =
            textfile::motivoProcesso(p, terminou, c.limiteMs, QString::fromLocal8Bit(p.readAllStandardError()));
        if (*c.motivo == 0)
            EXPECT_EQ(motivo, QString());
        else
            EXPECT_TRUE(motivo.endsWith(QString::fromUtf8(c.motivo))) << motivo.toStdString();
    }
}

TEST(MotivoArquivo, AnXmlTextThatBreaksOffOrIsMalformedSaysWhere)
{
    const struct {
        const char *xml;
        const char *motivo;
    } casos[] = {
        {"<a><b>texto</b></a>", ""},
        {"<a><b>texto</b>", "o texto termina antes do fim (o arquivo está incompleto)"},
        {"<a>\n<b>texto</c></a>", "o texto está malformado na linha 2, coluna 12"},
    };
    for (const auto &c : casos) {
        QXmlStreamReader xml(QByteArray(c.xml));
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_EQ(textfile::motivoXml(xml), QString::fromUtf8(c.motivo)) << c.xml;
    }
}
