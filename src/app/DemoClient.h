#pragma once

#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// The demo installation that ./run starts on: under the install root, the
// client folder "DEMO" with its databases created from db/ and the demo rows of
// db/demo/, and the working folder "ZUZAZ" with the client-database list.
namespace demo {

inline const QString ClientFolder = QStringLiteral("C:\\Velmo\\DEMO");
inline const QString WorkingFolder = QStringLiteral("C:\\Velmo\\ZUZAZ");

// Whether a line of the client-database list (its server and folder) is the demo this
// program makes: on this machine, in ClientFolder.
bool ehDemo(const QString &host, const QString &pasta);

// One "TOLV0" line of the client-database list in its fixed columns.
QString confVelmoLine(const QString &nome, const QString &ip, const QString &alias, const QString &senha,
                      const QString &pasta, const QString &usuario = QString());

// The demo user (code 1, password "1234", level 9) in a client's main database.
void gravaUsuarioDemo(db::Connection &c);

// The demo's rows in a new client's main or auxiliary database (`auxiliar`), each script
// recorded, so that the login adds only the ones a later version brings.
void gravaDadosDemo(db::Connection &c, bool auxiliar = false);

// What the client folder holds, as its main database tells: nothing (no database
// file), a demo left half made (the database opens and lacks the demo user), a
// finished demo, or a database that cannot be opened now (in use by a running copy,
// unreadable): then `motivo` gets the reason and nothing may be removed.
enum class EstadoDemo { Ausente, Incompleto, Completo, Inacessivel };
EstadoDemo estado(const QString &clientDir, QString *motivo = nullptr);

// True when the client folder holds a finished demo (its databases, the demo user).
bool completo(const QString &clientDir);

// Creates what is missing; returns an error text, empty on success. The client folder
// is built apart and moved into place when complete, so a run stopped at any moment
// leaves either nothing or a working demo; a half-made one found is made again, but
// only when its database says so and nobody else is attached to it: a demo whose
// database cannot be opened (a workstation has it open) is left alone and the text
// says so.
QString create(const QString &installRoot);

} // namespace demo
} // namespace zuzaz
