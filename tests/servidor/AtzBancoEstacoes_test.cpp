// Several workstations logging in at once on one client database whose ATZ_BANCO.TXT
// has lines not yet applied: each is a process of its own, on the server.
#include "Estacao.h"
#include "support/ServidorTeste.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

QString linha(const QString &chave, const QString &valor)
{
    return chave.leftJustified(24, QLatin1Char(' ')) + valor;
}

struct Caso {
    int estacoes;
    int esperaMs;  // each command held, uncommitted, before its record is written
};

class AtzBancoAoMesmoTempo : public ::testing::TestWithParam<Caso> {};

// The commands make a table, a column of it, a column of a table the client already has
// and an index: the catalogue rows two workstations write at once. Every login goes on;
// each command is applied and recorded once, by one of them.
TEST_P(AtzBancoAoMesmoTempo, EachLineIsAppliedOnceAndEveryLoginGoesOn)
{
    ZUZAZ_EXIGE_SERVIDOR();
    const Caso caso = GetParam();
    BancoNoServidor banco;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ATZ_BANCO.TXT"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QStringList linhas{linha(QStringLiteral("VERSÃO"), QStringLiteral("12")),
                           linha(QStringLiteral("DATAALT"), QStringLiteral("10/12/2026")),
                           linha(QStringLiteral("HORAALT"), QStringLiteral("09:00")),
                           linha(QStringLiteral("TABELA"), QStringLiteral("ATZ_ESTACOES"))};
        const QStringList comandos{QStringLiteral("CREATE TABLE ATZ_ESTACOES (A INTEGER)"),
                                   QStringLiteral("ALTER TABLE ATZ_ESTACOES ADD B INTEGER"),
                                   QStringLiteral("ALTER TABLE FUNCIONARIOS ADD ATZ_ESTACAO VARCHAR(10)"),
                                   QStringLiteral("CREATE INDEX IX_ATZ_ESTACOES_B ON ATZ_ESTACOES (B)")};
        for (int i = 0; i < comandos.size(); ++i)
            linhas << linha(QStringLiteral("CAMPO"), QStringLiteral("C%1").arg(i))
                   << linha(QStringLiteral("COMAND_SQL"), comandos[i]);
        for (const QString &l : linhas)
            f.write(l.toLatin1() + "\r\n");
    }

    std::vector<std::unique_ptr<Estacao>> estacoes;
    for (int i = 0; i < caso.estacoes; ++i)
        estacoes.push_back(std::make_unique<Estacao>(QStringList{
            QStringLiteral("atz"), banco.caminho(), ServidorTeste::senha(), arquivo, QString::number(caso.esperaMs)}));
    for (auto &e : estacoes)
        ASSERT_EQ(e->ouve(), QStringLiteral("PRONTO"));
    for (auto &e : estacoes)
        e->manda(QStringLiteral("vai"));
    int aplicados = 0;
    for (auto &e : estacoes) {
        const QString resposta = e->ouve(120000);
        ASSERT_TRUE(resposta.startsWith(QLatin1String("APLICOU "))) << resposta.toStdString();
        aplicados += resposta.section(QLatin1Char(' '), 1).toInt();
    }
    EXPECT_EQ(aplicados, 4);

    db::Connection c;
    c.open(banco.params());
    const auto conta = [&c](const QString &sql) { return c.execute(sql).rows.at(0).at(0).toInt(); };
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONTROLE_VERSAO WHERE TABELA = 'ATZ_ESTACOES'")), 4);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ATZ_ESTACOES'")),
              2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FUNCIONARIOS' "
                                   "AND RDB$FIELD_NAME = 'ATZ_ESTACAO'")),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_ATZ_ESTACOES_B'")), 1);
}

INSTANTIATE_TEST_SUITE_P(Estacoes, AtzBancoAoMesmoTempo,
                         ::testing::Values(Caso{2, 0}, Caso{2, 300}, Caso{3, 0}, Caso{3, 300}),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return std::to_string(i.param.estacoes) + "Estacoes" +
                                    (i.param.esperaMs > 0 ? "ComandoDemorado" : "");
                         });

} // namespace
