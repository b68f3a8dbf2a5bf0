#pragma once

#include "FbConnection.h"

#include <QDateTime>
#include <QString>

namespace zuzaz::db {

// A backup copy of a database (what gbak makes) through Firebird's services, written
// by the engine that holds the database: this machine's embedded engine for a local
// file, the server for "host:path" (the file is then a path on the server). The
// database stays in use meanwhile. Throws DbError when the copy could not be made.
// A copy on this machine is readable by its owner alone.
void copiaDeSeguranca(const ConnectionParams &params, const QString &arquivo);

// Where the copy made before a schema upgrade goes: beside the database, named by
// date, time and the program's version ("DAVRIN_20261213-1405_v1.0.0.fbk"), as a path
// of the machine that holds the database (for "host:path", a path on the server).
QString arquivoCopiaAtualizacao(const QString &database, const QString &versao, const QDateTime &quando);

} // namespace zuzaz::db
