// How a transaction left in limbo is ended: the description the client library records
// and the decision from what the other databases hold.
#include "platform/db/Limbo.h"

#include <gtest/gtest.h>

using namespace zuzaz::db;

namespace {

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
