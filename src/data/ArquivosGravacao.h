#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

namespace zuzaz {

namespace db {
class Connection;
}

// A file that stands for something the database records (a bank remittance and the rows
// it marks sent, its file number) is written whole under a temporary name, recorded in
// `ARQUIVOS_GRAVACAO` in the same transaction as what it stands for, and renamed after
// that commit. A stop at any moment leaves either no file and no record (the temporary
// copy is removed later), or the record with the file under either name: the next
// opening of the writer finishes the rename. Never a file the database does not know.

// The temporary name of a file being written.
QString NomeProvisorio(const QString &destino);

// In the transaction open on `con`: `provisorio`, already written whole, takes the name
// `destino` once it commits. Returns the row's key for ConcluiArquivoGravado.
qlonglong RegistraArquivoGravado(db::Connection &con, const QString &provisorio, const QString &destino,
                                 const QString &origem);

// After the commit: gives the file its name and removes its row. Empty when done; a text
// saying why when the rename failed (the row stays, to be finished at the next opening).
QString ConcluiArquivoGravado(db::Connection &con, qlonglong id);

// At a writer's opening: finishes every file recorded and not yet renamed (also those of
// other writers), and removes from `pastas` the temporary copies that no row names and
// that are older than `idadeMinima` (a copy younger than that may be another
// workstation's, still being written). Returns what could not be finished, each with why.
QStringList ConcluiArquivosPendentes(db::Connection &con, const QStringList &pastas = {},
                                     std::chrono::seconds idadeMinima = std::chrono::minutes(30));

} // namespace zuzaz
