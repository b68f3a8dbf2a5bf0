#pragma once

#include "FbConnection.h"

#include <QString>
#include <QStringList>

namespace zuzaz::db {

// The databases the system creates from the scripts under db/: each has a folder
// there whose *.sql files are applied in the order of their names.
namespace schema {

inline const QString MainDatabase = QStringLiteral("main");  // DAVRIN.FDB
inline const QString OutDatabase = QStringLiteral("out");    // DAVRIN_OUT.FDB
inline const QString LogDatabase = QStringLiteral("log");    // TOLV_LOG<yyyy>.fdb

// Where the scripts are read from: the program's own resources (":/db", from the db/ folders
// of the source), never a folder of the installation: exactly the scripts of its release.
QString scriptsRoot();
// The script files of one database, in the order they are applied.
QStringList scriptFiles(const QString &database);
// Splits a script into statements: ";" ends a statement outside quotes and
// comments; "SET TERM ^ ;" changes the terminator for trigger bodies, as isql does.
QStringList splitStatements(const QString &script);
// Applies every script of the database to an open connection. Throws DbError
// naming the file and statement that failed.
void apply(Connection &connection, const QString &database);
// Applies the named scripts of the database (file names such as "0445_grauinstrucao.sql"),
// in the order given: for scripts written to bring an existing database up to date.
// Throws DbError naming a missing file or the file and statement that failed.
void applyScripts(Connection &connection, const QString &database, const QStringList &fileNames);
// "host:path" (a server, the host may carry "/port") rather than a local file.
bool isRemote(const QString &path);
// Whether the database is there: a local file, or one the server can open (a
// refused login or a server that does not answer is thrown as DbError).
bool exists(const ConnectionParams &params);
// Creates the database (a local file, or on a server) and applies its scripts. A
// database that is already there is left alone and false is returned, also when
// another workstation creates it at the same moment. A failed script drops what
// was created.
bool create(const ConnectionParams &params, const QString &database);

} // namespace schema
} // namespace zuzaz::db
