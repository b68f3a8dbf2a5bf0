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
        {"nulo", "a\nb\nc\0d\n", CodigoPagina::Dos850, "não é um arquivo de texto: byte 0x00 na linha 3"},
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

// The reader's bounds: a line longer than it takes is refused naming the line, whatever
// ends the lines (CR LF, LF, a lone CR); a file past its size before a byte is read.
TEST(LeituraVerificada, BoundsTheLineAndTheSize)
{
    QTemporaryDir dir;
    struct Caso {
        const char *nome;
        QByteArray bytes;
        LimitesTexto limites;
        const char *erro;  // null: read
    };
    const Caso casos[] = {
        {"cinco", "abcde\r\nabcde\rabcde\nabcde", {0, 5}, nullptr},
        {"seis na segunda", "abc\r\nabcdef\r\n", {0, 5}, "tem uma linha longa demais: a linha 2 passa de 5 caracteres."},
        {"CR sozinho", "x\r\r\nabcdef", {0, 5}, "a linha 3 passa de 5 caracteres."},
        {"sem limite de linha", QByteArray(5000, 'a'), {0, 0}, nullptr},
        {"grande", QByteArray(100, 'a'), {50, 0}, "(tem 100 bytes; o máximo aceito para ele é 50 bytes)"},
    };
    for (const Caso &c : casos) {
        const auto r = LeTextoVerificado(grava(dir, c.nome, c.bytes), CodigoPagina::Windows1252, c.limites);
        EXPECT_EQ(r.ok, c.erro == nullptr) << c.nome << ": " << qPrintable(r.erro);
        if (c.erro) {
            EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.erro))) << c.nome << ": " << qPrintable(r.erro);
        }
    }
}

// A file whose code page nobody knows: the Portuguese names' letters tell DOS 850 from
// Windows-1252, both with CR LF; a file they cannot tell apart is refused, naming both
// readings, for the clerk to say which.
TEST(LeituraDeOutroPrograma, TellsDos850FromWindows1252ByTheNamesLetters)
{
    QTemporaryDir dir;
    const QString joao = QString::fromUtf8("JOÃO DA CONCEIÇÃO"), ana = QString::fromUtf8("ANA LÚCIA ARAÚJO");
    struct Caso {
        const char *nome;
        QByteArray bytes;
        CodigoPagina esperado;
        QStringList linhas;
    };
    const Caso casos[] = {
        // "CONCEI€ÇO" and "LéCIA" when read in the wrong one: none of 1252's undefined bytes.
        {"dos", "1;JO\xC7O DA CONCEI\x80\xC7O\r\n2;ANA L\xE9" "CIA ARA\xE9JO\r\n", CodigoPagina::Dos850,
         {QStringLiteral("1;") + joao, QStringLiteral("2;") + ana}},
        {"win", "1;JO\xC3O DA CONCEI\xC7\xC3O\r\n2;ANA L\xDA" "CIA ARA\xDAJO\r\n", CodigoPagina::Windows1252,
         {QStringLiteral("1;") + joao, QStringLiteral("2;") + ana}},
        {"dosMinusculas", "Jos\x82 Gon\x87" "alves\r\n", CodigoPagina::Dos850, {QString::fromUtf8("José Gonçalves")}},
        {"winMinusculas", "Jos\xE9 Gon\xE7" "alves\r\n", CodigoPagina::Windows1252, {QString::fromUtf8("José Gonçalves")}},
        {"winCedilha", "GON\xC7" "ALVES\r\n", CodigoPagina::Windows1252, {QString::fromUtf8("GONÇALVES")}},
        {"dosIndefinido", "JOS\x90\r\n", CodigoPagina::Dos850, {QString::fromUtf8("JOSÉ")}},
        {"ascii", "JOAO\r\nMARIA\r\n", CodigoPagina::Windows1252, {QStringLiteral("JOAO"), QStringLiteral("MARIA")}},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(DetectaCodigoPagina(c.bytes), c.esperado) << c.nome;
        const auto r = LeTextoDeOutroPrograma(grava(dir, c.nome, c.bytes));
        ASSERT_TRUE(r.ok) << c.nome << ": " << qPrintable(r.erro);
        EXPECT_EQ(r.codigo, c.esperado) << c.nome;
        EXPECT_EQ(r.linhas, c.linhas) << c.nome;
    }

    // "JOÃO" alone reads "JOÇO" in Windows-1252: a name either way, so the clerk is asked.
    const QString incerto = grava(dir, "incerto", "X;1\r\nJO\xC7O;2\r\n");
    EXPECT_EQ(DetectaCodigoPagina("X;1\r\nJO\xC7O;2\r\n"), std::nullopt);
    const auto r = LeTextoDeOutroPrograma(incerto);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.codigoIncerto);
    EXPECT_EQ(r.erro, QString::fromUtf8("Não foi possível saber se o arquivo %1 está em Windows-1252 ou em DOS 850: a linha 2 se "
                                        "lê \"JOÇO;2\" em um e \"JOÃO;2\" no outro. Informe o código de página do arquivo.")
                          .arg(incerto));
    const auto dito = LeTextoVerificado(incerto, CodigoPagina::Dos850);
    ASSERT_TRUE(dito.ok);
    EXPECT_EQ(dito.linhas.last(), QString::fromUtf8("JOÃO;2"));

    const auto utf8 = LeTextoDeOutroPrograma(grava(dir, "utf8", "linha 1\r\nS\xC3\xA3o Paulo\r\n"));
    EXPECT_FALSE(utf8.ok);
    EXPECT_FALSE(utf8.codigoIncerto);
    EXPECT_TRUE(utf8.erro.endsWith(QString::fromUtf8("está em UTF-8, não em Windows-1252 nem em DOS 850 (linha 2).")))
        << qPrintable(utf8.erro);
}

} // namespace
