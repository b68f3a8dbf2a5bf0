#include "data/Embaralha.h"
#include "platform/textfile/Cp1252.h"
#include "support/TestDatabase.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Every character Windows-1252 can hold, byte 0x01 to 0xFF.
QString todosOsCaracteres()
{
    QByteArray bytes;
    for (int b = 1; b <= 0xFF; ++b)
        bytes.append(static_cast<char>(b));
    return cp1252::decode(bytes);
}

TEST(Embaralha, AppliedTwiceGivesTheTextBack)
{
    const QString todos = todosOsCaracteres();
    ASSERT_EQ(todos.size(), 255);
    EXPECT_EQ(Embaralha(Embaralha(todos)), todos);
    EXPECT_EQ(Embaralha(todos).size(), todos.size());

    QRandomGenerator gerador(1234);
    for (int rodada = 0; rodada < 200; ++rodada) {
        QString texto;
        const int tamanho = gerador.bounded(256);
        for (int i = 0; i < tamanho; ++i)
            texto.append(todos.at(gerador.bounded(todos.size())));
        ASSERT_EQ(Embaralha(Embaralha(texto)), texto) << rodada;
    }
    EXPECT_EQ(Embaralha(QString()), QString());
    // Longer texts are scrambled whole.
    const QString longo = QString(600, QLatin1Char('x'));
    EXPECT_EQ(Embaralha(Embaralha(longo)), longo);
}

TEST(Embaralha, ScramblesEveryCharacterWithTheOneKey)
{
    const QString senha = QStringLiteral("abc123");
    const QString embaralhada = Embaralha(senha);
    EXPECT_EQ(embaralhada.size(), senha.size());
    for (qsizetype i = 0; i < senha.size(); ++i)
        EXPECT_NE(embaralhada.at(i), senha.at(i)) << i;
    // The same character always scrambles the same way (a one-character key).
    EXPECT_EQ(Embaralha(QStringLiteral("aaa")), QString(3, Embaralha(QStringLiteral("a")).at(0)));
    // The key character itself scrambles to the zero character.
    EXPECT_EQ(Embaralha(QString(QChar(0x20AC))), QString(QChar(0)));
}

TEST(Embaralha, PrintableCharactersStayStorableAndNeverBecomeBlanks)
{
    for (char16_t c = 0x20; c <= 0x7E; ++c) {
        const QString um = Embaralha(QString(QChar(c)));
        EXPECT_TRUE(cp1252::canEncode(um)) << int(c);
        EXPECT_NE(um.at(0), QLatin1Char(' ')) << int(c);
        EXPECT_GE(um.at(0).unicode(), 0xA0) << int(c);
    }
    // Accented letters too.
    EXPECT_TRUE(cp1252::canEncode(Embaralha(QStringLiteral("çãéÁÕü"))));
}

TEST(Embaralha, CharactersOutsideWindows1252AreLeftAsTheyAre)
{
    const QString texto = QStringLiteral("a中b");
    const QString embaralhada = Embaralha(texto);
    EXPECT_EQ(embaralhada.at(1), QChar(0x4E2D));
    EXPECT_EQ(Embaralha(embaralhada), texto);
}

TEST(SenhaConfere, ComparesWithTheStoredFixedWidthValue)
{
    const QString gravada = Embaralha(QStringLiteral("segredo")) + QStringLiteral("   ");
    EXPECT_TRUE(SenhaConfere(QStringLiteral("segredo"), gravada));
    EXPECT_FALSE(SenhaConfere(QStringLiteral("Segredo"), gravada));
    EXPECT_FALSE(SenhaConfere(QStringLiteral("segred"), gravada));
    // Blanks typed around the password do not count: the login trims what was typed.
    EXPECT_TRUE(SenhaConfere(QStringLiteral(" segredo "), gravada));
    EXPECT_FALSE(SenhaConfere(QStringLiteral("segr edo"), gravada));
    EXPECT_TRUE(SenhaConfere(QString(), QStringLiteral("          ")));
}

TEST(SenhaConfere, ScrambledPasswordsSurviveAWindows1252FixedWidthColumn)
{
    test::TestDatabase database;
    auto &conn = database.connection();
    conn.execute(QStringLiteral("CREATE TABLE SENHAS (ID INTEGER NOT NULL PRIMARY KEY, SENHA CHAR(10))"));

    const QStringList senhas = {
        QStringLiteral("abc"), QStringLiteral("1234567890"), QStringLiteral("Senha!@#$%"), QStringLiteral("a b~^`{}|"),
        QStringLiteral("çãoÉü"), QStringLiteral("meio fim"), QStringLiteral("'\"\\;--"),
    };
    for (int i = 0; i < senhas.size(); ++i)
        conn.execute(QStringLiteral("INSERT INTO SENHAS (ID, SENHA) VALUES (?, ?)"), {i, Embaralha(senhas.at(i))});
    for (int i = 0; i < senhas.size(); ++i) {
        const auto r = conn.execute(QStringLiteral("SELECT SENHA FROM SENHAS WHERE ID = ?"), {i});
        const QString gravada = r.rows.at(0).at(0).toString();
        EXPECT_EQ(gravada.size(), 10) << i;
        EXPECT_TRUE(SenhaConfere(senhas.at(i), gravada)) << senhas.at(i).toStdString();
        EXPECT_FALSE(SenhaConfere(senhas.at(i) + QLatin1Char('x'), gravada)) << i;
    }
}

} // namespace
