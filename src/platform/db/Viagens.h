#pragma once

// Round trips to the database: the calls of the Firebird client that, on a server, each
// send a request and wait for its answer (attach and detach, start, commit and rollback
// of a transaction, prepare, execute, the row counts of a write, each batch of rows a
// cursor fetches, the blob calls). On a server each one costs at least the network's
// round-trip time, whatever the work; embedded they cost a call into the engine.
//
// One counter for the whole process (every connection), cheap enough to stay on: a
// benchmark or a diagnostic reads it before and after a unit of work. A query's execute
// goes with its first batch of rows (one round trip); each further batch the client asks
// for (as many rows as fill its message buffer, 10 to 1,000) is estimated as one more.
namespace zuzaz::db {

long viagensAoBanco();

// Statements that may write (every one but a SELECT or WITH), handed to any connection of
// the process, whether sent at once or held to go with the next read: a reader that keeps
// the count of when it read can tell that nothing was written since, so that what it read
// still holds (in the same transaction).
long escritasAoBanco();

} // namespace zuzaz::db
