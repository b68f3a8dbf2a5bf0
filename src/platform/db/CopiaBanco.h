#pragma once

#include "FbConnection.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace zuzaz::db {

// A backup copy of a database (what gbak makes) through Firebird's services, written
// by the engine that holds the database: this machine's embedded engine for a local
// file, the server for "host:path" (the file is then a path on the server). The
// database stays in use meanwhile. Throws DbError when the copy could not be made.
// A copy on this machine is readable by its owner alone.
void copiaDeSeguranca(const ConnectionParams &params, const QString &arquivo);

// Why a copy failed, as a clerk reads it, from the engine's text (and code, 0 when not
// known): a full disk, the server restarted or the connection fallen during the copy,
// the server not answering, no right to write in the copy's folder (`pasta`, named in
// the text), the database's user refused; each says what to do. Otherwise the engine's
// own text after a Portuguese opening.
QString motivoFalhaCopia(const QString &texto, long gdsCode, const QString &pasta);

// Where the copy made before a schema upgrade goes: in `pasta` (a folder as the engine
// that holds the database sees it), named by the database's file name, date, time and
// the program's version ("DAVRIN_20261213-140512_v1.0.0.fbk").
QString arquivoCopiaAtualizacao(const QString &pasta, const QString &nomeBanco, const QString &versao,
                                const QDateTime &quando);

// The database's own file as the engine that holds it sees it (MON$DATABASE): the real
// path on the server also when the connection named an alias.
QString arquivoDoBanco(Connection &connection);

// The copy made before a schema upgrade of the database open on `connection`, in the
// folder where the database really is (arquivoDoBanco), never over an earlier copy: the
// copies of earlier upgrades are all kept. On this machine the copy is written under a
// temporary name ("….fbk.parcial", owner-only) and renamed only when the backup service
// reported success, so a name ending in ".fbk" is always a whole copy; leftovers of a
// copy that was stopped are removed first (the caller holds the upgrade lock, so no
// other copy of this database is under way). On a server the server writes the file
// itself (Firebird offers no way to rename it there): it gets its final name at once,
// with the server's own file permissions, and the names used are kept in the database
// (ATUALIZACAO_BANCO_COPIAS), so a copy of the same second, from this workstation or
// another, gets a number instead of writing over the earlier one. Returns the copy's path as the engine sees
// it. Throws DbError when the copy could not be made; nothing is left under a copy's
// name then, on this machine.
QString copiaAntesDeAtualizar(Connection &connection, const QString &versao, const QDateTime &quando);

// Test hook: runs at each line the backup service reports while it writes (null removes it).
void defineAoAvancarCopia(std::function<void()> f);

} // namespace zuzaz::db
