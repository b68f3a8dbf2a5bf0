#pragma once

// The statements a connection keeps prepared.
//
// Connection::execute keeps the statements it prepares (queries and row writes, the last
// 256 texts) and runs them again when the same text comes back, binding the new
// parameters each time, in any later transaction; a text that differs only in its values
// is another statement, which is one more reason why values go in parameters. The kept
// statements belong to the attachment and go when it does (close, a lost server) and when
// the connection runs a schema change (CREATE, ALTER, DROP ...); within a transaction
// that changed the schema nothing is kept until it ends. A schema change made by another
// attachment is not seen by a statement kept here: after one (a database update while
// this connection stays open) call esqueceComandos.

namespace zuzaz::db {

class Connection;

struct EstatisticasComandos {
    long preparados = 0;      // statements prepared by execute()
    long reaproveitados = 0;  // runs of a kept statement
    int guardados = 0;        // statements kept now
};

EstatisticasComandos estatisticasComandos(Connection &connection);
// Drops every kept statement: the next run of each text prepares it again.
void esqueceComandos(Connection &connection);

} // namespace zuzaz::db
