#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zuzaz::db {

class Connection;
struct ConnectionParams;

// Transactions of the database of `c` that a two-phase commit prepared and never ended (a
// process killed or a link dropped between the phases): their rows cannot be read
// until each is committed or rolled back.
std::vector<qlonglong> transacoesEmLimbo(Connection &c);
// Ends one of them: commits it (`confirma`) or rolls it back.
void encerraTransacaoEmLimbo(Connection &c, qlonglong id, bool confirma);

// For tests of a stop between the two phases of a commit over two databases: runs after
// both are prepared and before either commits; null removes it.
void defineEntreFasesDoCommit(std::function<void()> acao);

// One database of a transaction over several, as the client library recorded it when it
// prepared the transaction: the database's path on its server and the transaction's
// number there, in the order the databases were prepared and are committed.
struct ParticipanteLimbo {
    QString caminho;
    qlonglong transacao = 0;
};
std::vector<ParticipanteLimbo> participantesDaDescricao(const QByteArray &descricao);

// What another database holds of its part of the transaction.
enum class EstadoParte {
    EmLimbo,      // prepared and never ended there either
    Confirmada,   // committed
    Desfeita,     // rolled back
    Ausente,      // no record: committed by the normal road, or never prepared
    Inacessivel,  // the database could not be opened
};

// What to do with a transaction in limbo on the database at `minhaPosicao`, by what the
// other databases hold (`posicao` and state of each): true commit, false roll back, no
// value when it cannot be known now. The client library prepares the databases in their
// order and then commits them in the same order, so an earlier database with no record
// committed, and a later one with no record was never prepared.
struct ParteOutra {
    int posicao = 0;
    EstadoParte estado = EstadoParte::Ausente;
};
std::optional<bool> decideLimbo(int minhaPosicao, const std::vector<ParteOutra> &outras);

struct ResultadoLimbo {
    int confirmadas = 0;
    int desfeitas = 0;
    // Transactions left as they were, each with why.
    QStringList pendentes;
};

// Ends every transaction in limbo of `banco` (and its part in the other databases, when
// in limbo there too) by what the other databases hold. `parametrosDe` gives the
// connection parameters of another database from its path on the server.
ResultadoLimbo resolveLimbo(Connection &banco,
                            const std::function<ConnectionParams(const QString &caminho)> &parametrosDe);

// The parameters of another database on the same server (or this machine) as `base`,
// with its user and password.
ConnectionParams parametrosNoMesmoServidor(const ConnectionParams &base, const QString &caminho);

} // namespace zuzaz::db
