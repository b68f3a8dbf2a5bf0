#pragma once

#include <QString>
#include <functional>

namespace zuzaz::db {

class Connection;

// What a connection holds on the server in the name of its attachment (the calculation
// lock's row records it). A server that comes back after a fall gives the connection a new
// attachment (Connection's reconnect): once the connection's own reconnect hook ran, each
// holder re-claims what it holds on the new attachment, whatever opened the connection (the
// client chooser, a command-line command, a test). Under a key, so the holder lets it go;
// a key given again replaces its re-claim. A re-claim may let its own key go.
void seguraAoReconectar(Connection &connection, const QString &chave, std::function<void(Connection &)> reclama);
void soltaAoReconectar(Connection &connection, const QString &chave);
bool segura(Connection &connection, const QString &chave);

} // namespace zuzaz::db
