#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zuzaz::db {

// A failure reported by Firebird (or by this layer), with the server's codes so
// that callers can translate known errors into the system's own messages.
class DbError : public std::runtime_error {
public:
    DbError(const QString &message, int sqlCode = 0, long gdsCode = 0);

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    long gdsCode() const { return m_gdsCode; }
    // The connection to a server was lost (network, server stopped or shut down):
    // the statement did not run, and the connection tries again on its next use.
    bool conexaoPerdida() const;

private:
    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
};

// Kinds of column as the layer hands their values over:
//   Integer   -> qlonglong       Numeric -> zuzaz::Currency (exact, any scale up to 4)
//   Double    -> double          Text    -> QString (CHAR keeps its blank padding)
//   Date      -> QDate           Time    -> QTime      Timestamp -> QDateTime
//   TextBlob  -> QString         Blob    -> QByteArray  Boolean  -> bool
enum class ColumnType { Integer, Numeric, Double, Text, FixedText, Date, Time, Timestamp, TextBlob, Blob, Boolean, Unknown };

struct ColumnInfo {
    QString name;      // the column or alias name as the statement returns it (upper case unless quoted)
    QString field;     // the underlying table column, when there is one
    QString relation;  // the table the column comes from, empty for expressions
    ColumnType type = ColumnType::Unknown;
    int scale = 0;     // decimals of a NUMERIC/DECIMAL (positive)
    int length = 0;    // characters of a text column
    bool nullable = true;
};

// Firebird's codes for a connection that is gone or a server that does not answer.
bool ehCodigoDeConexaoPerdida(long gdsCode);

// What the user reads when the server went away in the middle of a statement, and
// when it still does not answer at the next attempt.
inline const QString MensagemConexaoPerdida = QStringLiteral(
    "A conexão com o servidor do banco de dados foi perdida. O que estava sendo gravado NÃO foi gravado e "
    "continua na tela: grave de novo quando o servidor voltar.");
inline const QString MensagemServidorFora = QStringLiteral(
    "O servidor do banco de dados não responde. Verifique a rede e o servidor; o que não foi gravado continua "
    "na tela: grave de novo quando ele voltar.");
inline const QString MensagemTransacaoPerdida = QStringLiteral(
    "A conexão com o servidor do banco de dados foi perdida no meio de uma gravação: nada dela foi gravado. "
    "Refaça a operação quando o servidor voltar.");

using Row = std::vector<QVariant>;

// The whole result of a statement: its columns and every row it returned.
struct QueryResult {
    std::vector<ColumnInfo> columns;
    std::vector<Row> rows;
    long rowsAffected = 0;

    int columnIndex(const QString &name) const;  // case-insensitive; -1 when absent
};

// SQL with ":NAME" parameters turned into "?" markers. Names are kept upper case,
// in order of appearance (a name used twice appears twice). Quoted strings,
// quoted identifiers and comments are left alone.
struct ParsedSql {
    QString sql;
    QStringList parameterNames;
};
ParsedSql parseNamedParameters(const QString &sql);

// The one place where the database's text is quoted, for the few statements that
// must carry a value as text: doubles single quotes and wraps in quotes.
QString quoted(const QString &value);

// Connection parameters. The database path may be "host:path" (a server) or a
// plain path (the embedded engine).
struct ConnectionParams {
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("masterkey");
    QString role;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // The database path is used as given (callers map Windows paths first).
    void open(const ConnectionParams &params);
    void close();
    // Open, or lost and waiting to reconnect (see below).
    bool isOpen() const;

    // A lost connection to a server (the server stopped, the network fell): the
    // statement that met it throws a DbError whose conexaoPerdida() is true, with
    // MensagemConexaoPerdida; an explicit transaction open at that moment is gone
    // (nothing of it was written) and every statement throws until rollback() or
    // commit() ends it. The next statement attaches again with the same parameters
    // and, when that works, runs the reconnect hook (session context and the like)
    // before it; while the server does not answer it throws MensagemServidorFora.
    bool perdida() const { return m_perdida; }
    void setAoReconectar(std::function<void(Connection &)> hook) { m_aoReconectar = std::move(hook); }
    const ConnectionParams &params() const { return m_params; }

    // Explicit transaction: statements run in it until commit or rollback.
    // Without one, each statement runs in a transaction of its own, committed
    // when the statement ends (rolled back when it fails).
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // One transaction over this connection's database and another's (a change and its
    // audit record kept in separate databases): statements of either connection run in
    // it, and commit() or rollback() on either ends it on both. Firebird commits a
    // transaction over several databases in two phases (prepared on both, then
    // committed), so both keep its writes or neither does.
    void startTransactionWith(Connection &other);
    // The other connection of such a transaction while it is open; null otherwise.
    Connection *transactionPartner() const { return m_parceira; }
    // Runs once the explicit transaction open now has committed; dropped when it rolls
    // back. For what may only follow a commit and cannot share it.
    void afterCommit(std::function<void()> action);

    // Runs a statement with positional ("?") parameters and reads every row it
    // returns (a SELECT, or INSERT/UPDATE ... RETURNING).
    QueryResult execute(const QString &sql, const std::vector<QVariant> &params = {});
    // Same with ":NAME" parameters looked up by name, case-insensitively.
    QueryResult executeNamed(const QString &sql, const QVariantMap &params);
    // Only the column description of a SELECT (prepares, does not run it).
    std::vector<ColumnInfo> describe(const QString &sql);
    // The plan the server chose for a statement, as it explains it ("Select Expression",
    // "-> Index "PK_RDEMES" Range Scan (partial match: 3/6)"); prepares, does not run it.
    QString plano(const QString &sql);
    // Called with the text of every statement this connection runs (diagnostics: which
    // statements a unit of work runs, and how often); null removes it.
    void setAoExecutar(std::function<void(const QString &sql)> observador) { m_aoExecutar = std::move(observador); }

    // The low-level handles, for this layer's own use.
    struct Handles;
    Handles &handles();

    // Creates an empty database file (WIN1252, page size 8192) and leaves it closed.
    static void createDatabase(const ConnectionParams &params);
    // Removes a database file (embedded) or drops it (server).
    static void dropDatabase(const ConnectionParams &params);

private:
    void garanteConexao();
    void descarta();
    void iniciaTransacao();
    [[noreturn]] void trataPerda(const DbError &error);
    // own: the statement runs in the transaction just started for it alone.
    // Forgets the explicit transaction on this connection and its partner (already
    // committed or rolled back), handing back what was to run after its commit.
    std::vector<std::function<void()>> encerraTransacao();
    QueryResult executeOnce(const QString &sql, const std::vector<QVariant> &params, bool own);
    std::vector<ColumnInfo> describeOnce(const QString &sql, bool own, QString *plano = nullptr);
    // Whether a table's column is declared NOT NULL (read from the database once per table).
    bool naoNula(const QString &tabela, const QString &coluna);

    ConnectionParams m_params;
    std::unique_ptr<Handles> m_h;
    bool m_perdida = false;
    bool m_transacaoPerdida = false;
    std::function<void(Connection &)> m_aoReconectar;
    std::function<void(const QString &)> m_aoExecutar;
    Connection *m_parceira = nullptr;
    std::vector<std::function<void()>> m_depoisDoCommit;
};

// Commits or rolls back an explicit transaction on scope exit.
class TransactionScope {
public:
    explicit TransactionScope(Connection &connection);
    // One transaction over both databases (Connection::startTransactionWith).
    TransactionScope(Connection &connection, Connection &other);
    ~TransactionScope();
    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
};

} // namespace zuzaz::db
