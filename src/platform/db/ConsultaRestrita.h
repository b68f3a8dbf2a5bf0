#pragma once

// What a query typed by a user needs of the connection beyond the ordinary: a
// read-only transaction, a bound on the rows read and a way to stop it in time.
namespace zuzaz::db {

class Connection;

// Starts an explicit transaction in which the server refuses every write, whatever
// statement, procedure or trigger attempts it; ended by commit() or rollback().
void iniciaTransacaoSomenteLeitura(Connection &conexao);
// Reading a SELECT stops after this many rows (0: no limit); limiteLinhasAtingido says
// whether the last read stopped there (more rows were left).
void defineLimiteLinhas(Connection &conexao, long limite);
bool limiteLinhasAtingido(Connection &conexao);
// The same for the bytes of the values read (texts, blobs; 0: no limit): a blob is read no
// further than past the bound, and the row that passes it is left out. limiteLinhasAtingido
// tells that either bound stopped the read.
void defineLimiteBytes(Connection &conexao, long long limite);
// Asks the server to stop the statement the connection runs now; may be called from
// another thread. The statement fails with the server's "operation was cancelled".
void cancelaOperacao(Connection &conexao);
// Drops the attachment at once, from another thread, when a statement does not stop when
// asked: the statement fails and the connection is left for close().
void abandonaConexao(Connection &conexao);

} // namespace zuzaz::db
