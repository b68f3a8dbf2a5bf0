// How a transaction left in limbo is ended: the description the client library records
// and the decision from what the other databases hold.
#include "platform/db/FbConnection.h"
#include "platform/db/Limbo.h"
#include "support/ProcessoFilho.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using namespace zuzaz::db;

namespace {

const char *const PastaFilho = "ZUZAZ_TESTE_LIMBO_PASTA";

ConnectionParams banco(const QString &pasta, const char *nome)
{
    ConnectionParams p;
    p.database = pasta + QLatin1Char('/') + QString::fromLatin1(nome);
    return p;
}

// One write in each of two databases, one transaction over both, killed after both
// prepared it and before either committed.
TEST(ChildProcess, DiesBetweenThePhasesOfACommitOverTwoDatabases)
{
    const QString pasta = qEnvironmentVariable(PastaFilho);
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by the interruption tests only";
    Connection a, b;
    a.open(banco(pasta, "A.FDB"));
    b.open(banco(pasta, "B.FDB"));
    TransactionScope t(a, b);
    a.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    b.execute(QStringLiteral("INSERT INTO L (ID) VALUES (1)"));
    defineEntreFasesDoCommit([] { std::raise(SIGKILL); });
    t.commit();
    ADD_FAILURE() << "the commit did not stop between its phases";
}

// Killed between the phases, both databases keep the transaction prepared and their rows
// cannot be read; ended from either side by what the other holds: undone when neither
// committed, committed when the commit had reached the first one.
TEST(Limbo, ATransactionKilledBetweenThePhasesIsEndedWholeFromEitherSide)
{
    for (const bool primeiroConfirmou : {false, true}) {
        for (const bool peloSegundo : {false, true}) {
            SCOPED_TRACE(testing::Message() << "first committed " << primeiroConfirmou << ", B first " << peloSegundo);
            QTemporaryDir pasta;
            for (const auto &[nome, tabela] : {std::pair{"A.FDB", "T"}, std::pair{"B.FDB", "L"}}) {
                Connection::createDatabase(banco(pasta.path(), nome));
                Connection c;
                c.open(banco(pasta.path(), nome));
                c.execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY)").arg(QString::fromLatin1(tabela)));
            }
            QProcessEnvironment env;
            env.insert(QString::fromLatin1(PastaFilho), pasta.path());
            auto p = zuzaz::test::iniciaFilho(QStringLiteral("ChildProcess.DiesBetweenThePhasesOfACommitOverTwoDatabases"), env);
            ASSERT_TRUE(p->waitForFinished(60000));
            ASSERT_EQ(p->exitStatus(), QProcess::CrashExit);

            Connection a, b;
            a.open(banco(pasta.path(), "A.FDB"));
            b.open(banco(pasta.path(), "B.FDB"));
            EXPECT_THROW(a.execute(QStringLiteral("SELECT COUNT(*) FROM T")), DbError);
            ASSERT_EQ(transacoesEmLimbo(a).size(), 1u);
            ASSERT_EQ(transacoesEmLimbo(b).size(), 1u);
            if (primeiroConfirmou)
                encerraTransacaoEmLimbo(a, transacoesEmLimbo(a).front(), true);

            // The login looks at both databases, in either order.
            for (Connection *lado : peloSegundo ? std::vector<Connection *>{&b, &a} : std::vector<Connection *>{&a, &b}) {
                const ResultadoLimbo r = resolveLimbo(*lado, [&](const QString &caminho) {
                    return parametrosNoMesmoServidor(lado->params(), caminho);
                });
                EXPECT_TRUE(r.pendentes.isEmpty()) << r.pendentes.join(QLatin1Char('|')).toStdString();
            }
            EXPECT_TRUE(transacoesEmLimbo(a).empty());
            EXPECT_TRUE(transacoesEmLimbo(b).empty());
            const int esperado = primeiroConfirmou ? 1 : 0;
            EXPECT_EQ(a.execute(QStringLiteral("SELECT COUNT(*) FROM T")).rows[0][0].toInt(), esperado);
            EXPECT_EQ(b.execute(QStringLiteral("SELECT COUNT(*) FROM L")).rows[0][0].toInt(), esperado);
            // Nothing left: a second look ends nothing.
            const ResultadoLimbo outra = resolveLimbo(a, [&](const QString &caminho) {
                return parametrosNoMesmoServidor(a.params(), caminho);
            });
            EXPECT_EQ(outra.confirmadas + outra.desfeitas, 0);
        }
    }
}

TEST(Limbo, TheDescriptionListsTheDatabasesInTheirOrder)
{
    // As Firebird recorded a transaction over /tmp/i/a.fdb (its number 3) and
    // /tmp/i/b.fdb (number 260), prepared on host "vm".
    const QByteArray descricao = QByteArray::fromHex("010102766D020C2F746D702F692F612E666462030403000000"
                                                     "020C2F746D702F692F622E666462030404010000");
    const auto p = participantesDaDescricao(descricao);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].caminho, QStringLiteral("/tmp/i/a.fdb"));
    EXPECT_EQ(p[0].transacao, 3);
    EXPECT_EQ(p[1].caminho, QStringLiteral("/tmp/i/b.fdb"));
    EXPECT_EQ(p[1].transacao, 260);
    // cut short or of another version: nothing to decide by
    EXPECT_TRUE(participantesDaDescricao(QByteArray::fromHex("02010276")).empty());
    EXPECT_EQ(participantesDaDescricao(descricao.left(3)).size(), 0u);
}

TEST(Limbo, DecidedByWhatTheOtherDatabaseHolds)
{
    struct Caso {
        const char *nome;
        int minha;
        EstadoParte outra;
        int posicaoOutra;
        std::optional<bool> decisao;
    };
    const Caso casos[] = {
        {"both prepared, nobody committed", 0, EstadoParte::EmLimbo, 1, false},
        {"the other committed", 1, EstadoParte::Confirmada, 0, true},
        {"the other rolled back", 0, EstadoParte::Desfeita, 1, false},
        {"an earlier one without record committed by the normal road", 1, EstadoParte::Ausente, 0, true},
        {"a later one without record never prepared", 0, EstadoParte::Ausente, 1, false},
        {"the other out of reach: left for later", 0, EstadoParte::Inacessivel, 1, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(decideLimbo(c.minha, {{c.posicaoOutra, c.outra}}), c.decisao);
    }
    // databases that disagree are never forced either way
    EXPECT_EQ(decideLimbo(1, {{0, EstadoParte::Confirmada}, {2, EstadoParte::Desfeita}}), std::nullopt);
}

TEST(Limbo, TheOtherDatabaseIsOpenedOnTheSameServer)
{
    ConnectionParams base;
    base.database = QStringLiteral("srv/3051:/dados/cli/DAVRIN.FDB");
    base.user = QStringLiteral("ZUZAZ");
    base.password = QStringLiteral("x");
    const auto p = parametrosNoMesmoServidor(base, QStringLiteral("/dados/cli/TOLV_LOG2026.fdb"));
    EXPECT_EQ(p.database, QStringLiteral("srv/3051:/dados/cli/TOLV_LOG2026.fdb"));
    EXPECT_EQ(p.user, QStringLiteral("ZUZAZ"));
    base.database = QStringLiteral("/dados/cli/DAVRIN.FDB");
    EXPECT_EQ(parametrosNoMesmoServidor(base, QStringLiteral("/dados/cli/TOLV_LOG2026.fdb")).database,
              QStringLiteral("/dados/cli/TOLV_LOG2026.fdb"));
}

} // namespace
