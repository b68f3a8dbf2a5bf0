#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

// The audit log: every insert, change and delete of the registry tables writes a
// record (TAB_LOG: who, when, which table, which employee, the operation) and the
// text snapshot of the whole row (ESP_LOG, linked to the TAB_LOG row by the key the
// database gave it) into the audit database of the calendar year of the change,
// "TOLV_LOG" + yyyy + ".fdb" beside the main database. The writer is
// TDMDados::GravaLog (declared in Dados.h); the hooks of the shared datasets call it.
namespace zuzaz {

class ClientDataSet;
class TDMDados;

namespace db {
class Connection;
class Database;
}

// Operations written in TAB_LOG.TIPOMOV.
enum OperacaoLog { LogInclusao = 0, LogAlteracao = 1, LogExclusao = 2 };

// One audit record as taken when its hook ran: the table, the employee code, the
// operation and the snapshot of the row.
struct RegistroLog {
    QString tabela;
    int matFun = 0;
    int operacao = LogAlteracao;
    QString conteudo;
};

// "Inclusão ", "Alteração", "Exclusão " (the viewer's "Ação" column); empty otherwise.
QString textoOperacaoLog(int operacao);

// The snapshot of the dataset's current row: for every field, in the dataset's order,
// its name, ".....: ", its value as text (dates dd/mm/yyyy, numbers with a decimal
// comma and no thousands separator, empty for null) and CR LF.
QString textoRegistroLog(const ClientDataSet &dataSet);

// The audit log shows every user's changes: only levels 8 ("Gestão") and 9 ("Suporte")
// consult it.
bool PodeConsultarAuditoria(int nivelUsuario);
inline const QString TextoAuditoriaNegada =
    QStringLiteral("Seu Nível de usuário não permite consultar a auditoria");

// A snapshot as the viewer shows it: lines of password columns (written by older
// versions) left out.
QString ocultaSenhasDoRegistro(const QString &conteudo);

// A snapshot with the clerk's names of its fields: "NOME.....: " becomes
// "Nome do Funcionário (NOME).....: " for each field the names give (by field name, in
// capitals); other lines stay as they are.
QString nomeiaCamposDoRegistro(const QString &conteudo, const QHash<QString, QString> &nomes);

// The names support gave to the fields of a table (LOG_CAMPOS.NOME, the empty ones left
// out) and to the tables (TAB_SISTEMA.NOMECOMPLETO), read from the client database; a
// logged register the catalogue does not name keeps the name of its screen.
QHash<QString, QString> nomesDosCampos(db::Connection &conexao, const QString &tabela);
QHash<QString, QString> nomesDasTabelas(db::Connection &conexao);

// The clock of the audit records (date and time written, and the year that chooses
// the database). Tests replace it; null restores the system clock.
void defineRelogioAuditoria(std::function<QDateTime()> relogio);
QDateTime agoraAuditoria();

// The audit database of a year: the current one with its year replaced ("...\TOLV_LOG2026.fdb"
// -> "...\TOLV_LOG2027.fdb", "host:TOLV_LOG2026" -> "host:TOLV_LOG2027"); when it names no
// year, "TOLV_LOG" + yyyy + ".fdb" in the main database's folder (an alias main
// database "host:ZUZAZ" gives the alias "host:TOLV_LOG" + yyyy). A current database
// that is set but does not follow the yearly name is kept as it is.
QString caminhoLogDoAno(const QString &logAtual, const QString &principal, int ano);

// Points the log connection at the audit database of the year and connects it; a
// database that does not exist yet, on this machine or on the server, is created from
// db/log first (garanteBancoLog). Does nothing when it is already connected there.
void preparaBancoLog(db::Database &log, const db::Database &principal, int ano);

// Connects the log connection to its database, creating it from db/log with the
// connection's user and password when it is missing (locally or on the server). When
// another workstation is creating it at the same moment, waits for its tables (up to
// esperaMs) instead of writing into a half-made database.
void garanteBancoLog(db::Database &log, int esperaMs = 20000);

// Starts, on the main connection, one transaction over the main database and the audit
// database of the year: audited changes saved in it and their records commit together.
void iniciaTransacaoAuditada(TDMDados &dados);

// The audit hooks of the shared datasets of the main module (installed after its
// record rules). A hook takes its record when it runs (the values before a change when
// the edit begins, the row when it is posted); the records are written when the dataset
// applies its changes, in the same transaction as the rows (one transaction over the
// changed database and the audit database, committed in two phases): a save refused or
// rolled back leaves no record, and an audit database that cannot be written stops the
// save, the row unchanged and the typed values kept. Applied inside a transaction the
// caller opened on the changed database alone, the records follow its commit.
void instalaAuditoriaDados(TDMDados &dados);

// The audit of one more registry dataset: the values before a change (1), the row
// saved (0 inclusion, 1 change) and the row deleted (2); the employee code from
// matFun (none: 0).
void instalaAuditoriaCadastro(TDMDados &dados, ClientDataSet &cds, const QString &tabela,
                              std::function<int(ClientDataSet &)> matFun = {});
// The same for a dataset of another module: the main module is asked for when a record
// is written (none: nothing is written).
void instalaAuditoriaCadastro(std::function<TDMDados *()> modulo, ClientDataSet &cds, const QString &tabela,
                              std::function<int(ClientDataSet &)> matFun = {});
// The employee code of an audited row read from one of its columns.
std::function<int(ClientDataSet &)> matFunDoCampo(const QString &campo);

} // namespace zuzaz
