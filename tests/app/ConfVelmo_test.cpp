#include "app/AtzBanco.h"
#include "app/ConfVelmo.h"
#include "app/DemoClient.h"
#include "data/Sessao.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QString tolv0(const QString &nome, const QString &ip, const QString &alias, const QString &senha, const QString &pasta)
{
    return demo::confVelmoLine(nome, ip, alias, senha, pasta);
}

TEST(ConfVelmoList, OneLineYieldsNothingAndTheLastLineIsNeverRead)
{
    const QString line = tolv0(QStringLiteral("Prefeitura01"), QStringLiteral("10.0.0.1"), QStringLiteral("P"),
                               QStringLiteral("segredo"), QStringLiteral("C:\\Velmo\\PREF"));
    QTemporaryDir dir;
    const QString path = dir.filePath(ConfVelmo::FileName);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(line.toLatin1() + "\r\n");
    f.close();
    EXPECT_TRUE(ConfVelmo::read(path)->pastas.isEmpty());

    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("qualquer\r\n");
    f.close();
    const auto conf = ConfVelmo::read(path);
    ASSERT_EQ(conf->pastas.size(), 1);
    EXPECT_EQ(conf->pastas[0].ip.trimmed(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(conf->pastas[0].pasta.trimmed(), QStringLiteral("C:\\Velmo\\PREF"));
    EXPECT_EQ(conf->codCliente, QStringLiteral("tura0"));  // columns 15-19 lie inside NOME
    EXPECT_FALSE(ConfVelmo::read(dir.filePath(QStringLiteral("OUTRO.TXT"))).has_value());
}

TEST(ConfVelmoList, TagsMatchByTheirFirstCharacters)
{
    // SENHA written over columns 56-70
    const QString longPassword = tolv0(QStringLiteral("Camara00002"), QStringLiteral("servidor"), QStringLiteral("A"),
                                       QString(), QStringLiteral("C:\\Velmo\\CAM")).left(55)
        + QStringLiteral("123456789012345") + QStringLiteral("  C:\\Velmo\\CAM");
    const ConfVelmo conf = ConfVelmo::parse({
        QStringLiteral("CADASTRO QUALQUER"),
        QStringLiteral("INCDESLIGADOS"),
        longPassword,
        QStringLiteral("TOLVWEB").leftJustified(24) + QStringLiteral("web.host").leftJustified(31) + QStringLiteral("senhaweb").leftJustified(17) + QStringLiteral("pasta\\web"),
    });
    EXPECT_TRUE(conf.cadastroSimplificado);
    EXPECT_TRUE(conf.permiteIncDesligado);
    ASSERT_EQ(conf.pastas.size(), 1);
    EXPECT_EQ(conf.pastas[0].senha, QStringLiteral("123456789012"));  // columns 56-70 read, 12 kept
    EXPECT_EQ(conf.pastas[0].alias, QStringLiteral("A"));
    EXPECT_TRUE(conf.temWeb);
    EXPECT_EQ(conf.ipWeb.trimmed(), QStringLiteral("web.host"));
    EXPECT_EQ(conf.codCliente, QStringLiteral("00002"));
}

TEST(ClientPaths, PathAndAliasModes)
{
    const auto p = caminhosDoCliente(QStringLiteral("srv"), QStringLiteral("C:\\Velmo\\PREF"), QStringLiteral("P"), 2026,
                                     QStringLiteral(" web "), QStringLiteral("D:\\WEB"), QString());
    EXPECT_EQ(p.tolv, QStringLiteral("srv:C:\\Velmo\\PREF\\DAVRIN.FDB"));
    EXPECT_EQ(p.tolvOut, QStringLiteral("srv:C:\\Velmo\\PREF\\DAVRIN_OUT.FDB"));
    EXPECT_EQ(p.tolvLog, QStringLiteral("srv:C:\\Velmo\\PREF\\TOLV_LOG2026.fdb"));
    EXPECT_EQ(p.ccWeb, QStringLiteral("web:D:\\WEB\\BANCO.FDB"));
    const auto a = caminhosDoCliente(QStringLiteral("srv"), QString(), QStringLiteral("A"), 2026, QString(), QString(),
                                     QStringLiteral("old:BANCO.FDB"));
    EXPECT_EQ(a.tolv, QStringLiteral("srv:ZUZAZ"));
    EXPECT_EQ(a.tolvOut, QStringLiteral("srv:FOLHAOUT"));
    EXPECT_EQ(a.tolvLog, QStringLiteral("srv:TOLV_LOG2026"));
    EXPECT_EQ(a.ccWeb, QStringLiteral("old:BANCO.FDB"));
    EXPECT_FALSE(caminhosDoCliente(QStringLiteral("srv"), QString(), QStringLiteral("X"), 2026, QString(), QString(),
                                   QString()).definidos);
}

TEST(SchemaUpdateScript, KeywordsCarryOverToLaterCommands)
{
    auto kw = [](const QString &k, const QString &v) { return k.leftJustified(24, QLatin1Char(' ')) + v; };
    const QList<AtzComando> cmds = parseAtzBanco({
        kw(QStringLiteral("VERSÃO"), QStringLiteral("2.1")),
        kw(QStringLiteral("DATAALT"), QStringLiteral("10/11/2026")),
        kw(QStringLiteral("HORAALT"), QStringLiteral("08:30")),
        kw(QStringLiteral("TABELA"), QStringLiteral("EMPRESA")),
        kw(QStringLiteral("CAMPO"), QStringLiteral("EMAIL")),
        kw(QStringLiteral("COMAND_SQL"), QStringLiteral("ALTER TABLE EMPRESA ADD EMAIL VARCHAR(60)  ")),
        QStringLiteral("comentário qualquer"),
        kw(QStringLiteral("CAMPO"), QStringLiteral("SITE")),
        kw(QStringLiteral("COMAND_SQL"), QStringLiteral("ALTER TABLE EMPRESA ADD SITE VARCHAR(60)")),
    });
    ASSERT_EQ(cmds.size(), 2);
    EXPECT_EQ(cmds[0].versao, QStringLiteral("2.1"));
    EXPECT_EQ(cmds[0].sql, QStringLiteral("ALTER TABLE EMPRESA ADD EMAIL VARCHAR(60)"));
    EXPECT_EQ(cmds[1].tabela, QStringLiteral("EMPRESA"));
    EXPECT_EQ(cmds[1].campo, QStringLiteral("SITE"));
    EXPECT_EQ(cmds[1].data, QStringLiteral("10/11/2026"));
    EXPECT_EQ(cmds[1].linha, 9);
}

TEST(SessionValues, PreviousMonth)
{
    EXPECT_EQ(mesAnteriorDe(QStringLiteral("012026")), QStringLiteral("122025"));
    EXPECT_EQ(mesAnteriorDe(QStringLiteral("032026")), QStringLiteral("022026"));
    EXPECT_EQ(mesAnteriorDe(QStringLiteral("122026")), QStringLiteral("112026"));
}

} // namespace
