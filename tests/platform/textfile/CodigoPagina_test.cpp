// Files other programs wrote, read in the code page each is known to use: DOS 850 and
// Windows-1252 letters come out right; a file in another code page is refused naming
// the line.
#include "platform/textfile/Cp850.h"
#include "platform/textfile/TextoVerificado.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QString grava(const QTemporaryDir &dir, const char *nome, const QByteArray &bytes)
{
    const QString caminho = dir.filePath(QString::fromLatin1(nome));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
}

TEST(Cp850, PortugueseLettersAndDrawing)
{
    // "AÇÃO é ótimo" in DOS 850, then a box-drawing byte.
    const QString t = cp850::decode(QByteArray("A\x80\xC7O \x82 \xA2timo \xC4"));
    EXPECT_EQ(t, QString::fromUtf8("AÇÃO é ótimo ─"));
    EXPECT_TRUE(cp850::isDrawing(t.back()));
    EXPECT_FALSE(cp850::isDrawing(t.front()));
    // Every byte has one character, each different.
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(char(b));
    const QString d = cp850::decode(todos);
    ASSERT_EQ(d.size(), 256);
    EXPECT_EQ(QSet<QChar>(d.begin(), d.end()).size(), 256);
}

TEST(LeituraVerificada, AcceptsTheExpectedCodePageAndRefusesOthers)
{
    QTemporaryDir dir;
    // Windows-1252: "São Paulo" on line 2.
    auto ok = LeTextoVerificado(grava(dir, "a.txt", "linha 1\r\nS\xE3o Paulo\r\n"), CodigoPagina::Windows1252);
    ASSERT_TRUE(ok.ok) << qPrintable(ok.erro);
    EXPECT_EQ(ok.linhas, (QStringList{QStringLiteral("linha 1"), QString::fromUtf8("São Paulo")}));
    auto dos = LeTextoVerificado(grava(dir, "b.txt", "S\xC6o Paulo\n"), CodigoPagina::Dos850);
    ASSERT_TRUE(dos.ok);
    EXPECT_EQ(dos.linhas.front(), QString::fromUtf8("São Paulo"));

    struct Caso {
        const char *nome;
        QByteArray bytes;
        CodigoPagina cp;
        const char *erro;
    };
    const Caso casos[] = {
        {"utf8", "linha 1\nS\xC3\xA3o Paulo\n", CodigoPagina::Windows1252, "está em UTF-8, não em Windows-1252 (linha 2)"},
        {"utf8dos", "x\ny\nS\xC3\xA3o\n", CodigoPagina::Dos850, "está em UTF-8, não em DOS 850 (linha 3)"},
        {"indefinido", "a\r\nb\x81\r\n", CodigoPagina::Windows1252, "não está em Windows-1252: byte 0x81 na linha 2"},
        {"nulo", "a\nb\nc\0d\n", CodigoPagina::Dos850, "não está em DOS 850: byte 0x00 na linha 3"},
    };
    for (const Caso &c : casos) {
        QByteArray b = c.bytes;
        if (QByteArray(c.nome) == "nulo")
            b = QByteArray("a\nb\nc\0d\n", 8);
        const auto r = LeTextoVerificado(grava(dir, c.nome, b), c.cp);
        EXPECT_FALSE(r.ok) << c.nome;
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.erro))) << c.nome << ": " << qPrintable(r.erro);
        EXPECT_TRUE(r.linhas.isEmpty());
    }
    const auto faltando = LeTextoVerificado(dir.filePath(QStringLiteral("nada.txt")), CodigoPagina::Windows1252);
    EXPECT_FALSE(faltando.ok);
    EXPECT_TRUE(faltando.erro.startsWith(QString::fromUtf8("Arquivo não encontrado")));
}

} // namespace
