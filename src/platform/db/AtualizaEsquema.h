#pragma once

#include "FbConnection.h"

#include <QString>
#include <QSet>
#include <QStringList>
#include <functional>

namespace zuzaz::db::schema {

// Bringing a client database made by an older version up to the schema this program
// needs. Each database of the system records, in ATUALIZACAO_BANCO, the scripts of its
// db/<database>/ folder applied to it (by file name, with a hash of the text). At login
// the scripts a database lacks (or whose text changed since) are applied in name order,
// each recorded once its last statement committed.
//
// Every statement of a script runs so that it can run again on a database that already
// has part of it (`executaGuardado`): a crash half-way leaves the script unrecorded, and
// the next login runs it again from its first statement to the same end state. Firebird
// makes a table created in a transaction usable only after that transaction commits, so
// a script cannot be one transaction; the guards make its re-run harmless instead.

inline const QString TabelaAtualizacao = QStringLiteral("ATUALIZACAO_BANCO");

// Test hook: reads the scripts from another folder instead of the program's own
// resources (an empty text goes back to them).
void defineRaizScripts(const QString &raiz);

// The process name every attachment of this program declares: "Zuzaz esquema " and the
// last script of the main database it ships. The main database refuses at connect a
// program that declares an earlier one than the last it records (db/main/2110).
QString processoDeclarado();
// Test hook: the process name declared from now on (empty goes back to this program's).
void defineProcessoDeclarado(const QString &processo);

// Raised when the database records a script this program does not have: it was
// brought up to date by a newer version (`maisNovo`: the script comes after the last
// one this program has), or by another release, and this program must not write into it.
class BancoMaisNovo : public DbError {
public:
    explicit BancoMaisNovo(const QString &script, bool maisNovo = true);
    QString script() const { return m_script; }

private:
    QString m_script;
};

// Raised when a script fails: names the script and the reason. What the scripts before
// it did stays applied and recorded; the failed one stays unrecorded.
class FalhaAtualizacao : public DbError {
public:
    FalhaAtualizacao(const QString &script, const DbError &causa);
    QString script() const { return m_script; }
    QString motivo() const { return m_motivo; }

private:
    QString m_script;
    QString m_motivo;
};

// The first upgrade of a database made before it recorded its scripts: what it held
// when that upgrade began (kept in ATUALIZACAO_BANCO_INICIO until the upgrade ends whole,
// so a run stopped half-way resumes with the same view). The scripts it already had
// (`conhecidos`: something a script makes, a table, generator, index, exception, column,
// constraint or one of its rows, was there) run again only for what they make, never
// adding rows to a table that was there (`tabelas`): the rows a client deleted or changed
// in his reference tables stay as he left them.
struct PrimeiraAtualizacao {
    QSet<QString> tabelas;
    QSet<QString> conhecidos;
    bool ativa() const { return !tabelas.isEmpty(); }
};

// One script of a database: its file name (folder and file name for a complement, see
// below) and the hash of its text.
struct ScriptEsquema {
    QString nome;
    QString arquivo;
    QString hash;
};
QList<ScriptEsquema> scriptsDoBanco(const QString &database);

// Complements: rows some databases receive beside their own folder's scripts (the demo
// client's, in db/demo/, db/demo_folha/ and db/demo_out/). Their scripts are recorded in the
// same ATUALIZACAO_BANCO under the folder and file name ("demo/2184_x.sql"), so two folders
// may hold files of the same name and none is taken for a script of the database's own
// folder (which never counts them: neither as pending nor as a newer version's). They hold
// rows only, so each runs in one transaction with its record: whole or not at all.
QList<ScriptEsquema> scriptsDoComplemento(const QString &pasta);

// The complement scripts of the folders, in the order given, not recorded or recorded with
// another text, each folder's in name order.
QList<ScriptEsquema> complementosPendentes(Connection &connection, const QStringList &pastas);

// Whether the database records any script of the folders.
bool temComplemento(Connection &connection, const QStringList &pastas);

// A new database: applies every script of the complement's folder as written, in name
// order, and records each.
void aplicaComplemento(Connection &connection, const QString &pasta);

// Makes the record table when the database lacks it (two workstations may try at once).
void garanteTabelaAtualizacao(Connection &connection);

// Records one script as applied (its hash and this program's version).
void registraScript(Connection &connection, const ScriptEsquema &script);

// The scripts of the database that are not recorded, or recorded with another text, in
// the order they apply. Throws BancoMaisNovo when the database records a script this
// program does not know.
QList<ScriptEsquema> scriptsPendentes(Connection &connection, const QString &database);

// Runs one statement of a script so that it can run again on a database that already
// has what it makes:
// - CREATE TABLE of a table that exists adds the columns and named constraints it
//   lacks (a nullable column with a DEFAULT is filled with it in the rows already
//   there, as a new row would be) and widens a text column that is shorter;
// - CREATE GENERATOR/SEQUENCE and CREATE INDEX of one that exists do nothing;
// - CREATE TRIGGER/PROCEDURE/VIEW/EXCEPTION run as CREATE OR ALTER;
// - ALTER TABLE ... ADD of a column or named constraint that exists does nothing (a
//   nullable column with a DEFAULT is filled), DROP of one that is gone does nothing;
// - INSERT INTO t (...) VALUES (...) adds the row only when no row has its primary key
//   (or, for a table without one, the same values);
// - anything else (EXECUTE BLOCK, UPDATE, ...) runs as written: such statements are
//   written to be run again.
void executaGuardado(Connection &connection, const QString &statement);

// Applies the whole script guarded, statement by statement, then records it. In a
// first upgrade, a script the database already had adds no rows to the tables it held.
// `antesDeCadaComando` runs before each statement and before the record (what it throws
// stops the script).
void aplicaScript(Connection &connection, const ScriptEsquema &script, const PrimeiraAtualizacao &primeira = {},
                  const std::function<void()> &antesDeCadaComando = {});

// Whether the database holds something the script makes (see PrimeiraAtualizacao).
bool scriptJaAplicado(Connection &connection, const ScriptEsquema &script);

// What the database held when its first upgrade began: read from the record of a first
// upgrade stopped half-way, or, for a database with tables and no script recorded,
// taken now and recorded. Empty for a database that records its scripts.
PrimeiraAtualizacao primeiraAtualizacao(Connection &connection, const QList<ScriptEsquema> &pendentes);

// Applies every script of the database and records each: a new database.
void aplicaTodos(Connection &connection, const QString &database);

struct OpcoesAtualizacao {
    // Called before each script: its position (1-based), the total and its name.
    std::function<void(int atual, int total, const QString &script)> progresso;
    // Called while another workstation holds the upgrade: each second or so.
    std::function<void()> aguardando;
    // Called once, under the lock, before the first change: makes the backup copy.
    // Throwing stops the upgrade before anything changed.
    std::function<void()> antesDaPrimeiraMudanca;
    // How long to wait for another workstation's upgrade before giving up.
    int esperaMaximaMs = 30 * 60 * 1000;
    // Complement folders applied after the database's own scripts, under the same lock.
    QStringList complementos;
    // Where the complements start being run at an upgrade: a pending complement script whose
    // file name sorts before it is recorded without running (all of them in one transaction,
    // before the others run). An existing database only ever runs the ones written to run
    // again without undoing what the client changed since.
    QString complementosDesde;
};

// Brings the database of the open connection up to date with the scripts of
// `database`. The upgrade runs under a lock held for its whole length in a transaction
// of an attachment of its own: two workstations never upgrade together, the second
// waits and then finds nothing left to do, and a workstation that dies mid-way lets
// the lock go with its attachment. A server restarted under the upgrade takes the lock
// with it: no statement runs before the lock is taken again, and when another
// workstation took it first this one stops (TextoAtualizacaoRetomadaPorOutra). Returns
// the number of scripts applied (complement scripts only recorded not counted). Throws BancoMaisNovo, FalhaAtualizacao, or DbError
// when the lock could not be had in time or went to another workstation.
int atualiza(Connection &connection, const QString &database, const OpcoesAtualizacao &opcoes = {});

// Test hook: runs after each statement of a script (null removes it).
void defineAposComandoAtualizacao(std::function<void(const QString &script, int comando)> f);

// The message shown while upgrading: "Atualizando o banco de dados do cliente (N de M)…".
QString TextoAtualizando(int atual, int total);
inline const QString TextoAtualizacaoRetomadaPorOutra = QStringLiteral(
    "O servidor do banco de dados foi reiniciado durante a atualização do banco de dados do cliente, e outra "
    "estação que entrou nesse meio tempo continua a atualização. Esta estação parou sem mudar mais nada: entre "
    "de novo no sistema quando a outra terminar.");
inline const QString TextoAguardandoAtualizacao =
    QStringLiteral("Outra estação está atualizando o banco de dados do cliente. Aguarde…");

} // namespace zuzaz::db::schema
