#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Writes held on the connection and sent with the next statement that needs the server.
//
// While an AdiaEscritas is alive on a connection that is in an explicit transaction, an
// INSERT ... VALUES without RETURNING (it always writes one row: Connection::execute
// reports 1) and the writes handed to escreveSemContagem are not sent: they are kept,
// with their parameters, in the order they came. Any other statement on the connection
// sends them first; a plain SELECT goes in the same EXECUTE BLOCK as them (the writes,
// then FOR SELECT ... DO SUSPEND), so writing an employee's items and reading his header
// again is one round trip, and the rows come back exactly as the SELECT alone returns
// them (its columns, names, types, nulls). commit() sends them first; rollback() and
// close() drop them, and nothing held is ever sent after a rollback.
//
// A held write that fails makes the statement that sent it (or the commit) throw the
// server's error; until the transaction ends, every statement and the commit throw it
// again, so a caller that swallows an error cannot commit the transaction without it.
namespace zuzaz::db {

class Connection;

// Work the database can do once for a run of writes instead of once per row (a total a
// trigger keeps, say). Within a block, consecutive held writes that `aceita` takes go
// between `abertura` and `fecho` (PSQL statements, ";" included); a write sent alone runs
// as it is, and so does every write when the block is refused.
struct Agrupamento {
    std::function<bool(const QString &sql)> aceita;
    QString abertura;
    QString fecho;
};

class AdiaEscritas {
public:
    // With an Agrupamento, the writes held while this one is alive are grouped by it.
    explicit AdiaEscritas(Connection &conexao, std::shared_ptr<const Agrupamento> agrupamento = {});
    ~AdiaEscritas();
    AdiaEscritas(const AdiaEscritas &) = delete;
    AdiaEscritas &operator=(const AdiaEscritas &) = delete;

private:
    Connection &m_conexao;
    std::shared_ptr<const Agrupamento> m_anterior;
};

// Runs a write (UPDATE, DELETE, EXECUTE BLOCK without RETURNS) whose count of rows the
// caller does not need: held while an AdiaEscritas is alive, run at once otherwise.
void escreveSemContagem(Connection &conexao, const QString &sql, const std::vector<QVariant> &params = {});

// Sends now what the connection holds (before a statement that does not go through
// Connection::execute); a failure of a held write throws here.
void enviaEscritasRetidas(Connection &conexao);

// How many writes the connection holds now.
int escritasRetidas(Connection &conexao);

// The text work behind it, for the connection's own use.
namespace adiadas {

enum class Forma {
    Insercao,  // INSERT ... VALUES without RETURNING: one row, always
    InsercaoRetornando,  // INSERT ... VALUES ... RETURNING: one row too, never held
    Escrita,   // UPDATE, DELETE or UPDATE OR INSERT ... VALUES without RETURNING
    Bloco,     // EXECUTE BLOCK without RETURNS
    Consulta,  // a plain SELECT that can be read inside a block
    Outra,
};
Forma forma(const QString &sql);

// The text with each "?" marker outside literals, quoted names and comments turned into
// ":P<n>", numbered from primeiro; quantos receives how many there were.
QString nomeiaMarcadores(const QString &sql, int primeiro, int *quantos = nullptr);
// The same in two steps, for a text sent many times: the text cut at each marker (one
// piece more than markers), then the pieces joined by ":P<n>" from primeiro.
QStringList pedacosEntreMarcadores(const QString &sql);
QString comMarcadores(const QStringList &pedacos, int primeiro);

// An EXECUTE BLOCK without RETURNS taken apart: its parameters' declarations without
// their "= ?", and what follows AS (local declarations and the body).
struct Bloco {
    QStringList parametros;
    QString corpo;
};
std::optional<Bloco> desmontaBloco(const QString &sql);

// An UPDATE of one table whose RETURNING lists only columns of the row as updated (no
// OLD values, no expressions): the table and, output by output, the column it names, as
// the server spells them (upper case unless quoted). Such a statement returns one row at
// most, all NULL when no row matched.
struct AtualizacaoRetornando {
    QString tabela;
    QStringList colunas;
};
std::optional<AtualizacaoRetornando> atualizacaoRetornando(const QString &sql);

// The statement without a final ";".
QString semPontoEVirgula(const QString &sql);

// The SQL type of a described value (the client's sqltype, sqlscale, sqlsubtype and
// sqllen); empty when it cannot be declared as it is.
QString tipoSql(int sqltype, int sqlscale, int sqlsubtype, int sqllen);

} // namespace adiadas

} // namespace zuzaz::db
