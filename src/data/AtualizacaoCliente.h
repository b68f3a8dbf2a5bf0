#pragma once

#include "platform/db/AtualizaEsquema.h"

namespace zuzaz {

class TDMDados;

// The site's switch for the backup copy made before a schema upgrade (PAR_SISTEMA,
// "L"): "N" leaves the copy out; missing or any other value makes it.
inline const QString ParametroCopiaAtualizacao = QStringLiteral("BKP_ATUALIZ");

// Whether the site wants the copy (read before any change, so from the database as the
// older version left it).
bool FazCopiaAntesDeAtualizar(db::Connection &principal);

// Brings the client's databases that are connected (the main database, the auxiliary
// one and the year's audit database) up to the schema this program needs, at login,
// before anything reads them. Before the first change of the main database, a backup
// copy of it goes into the folder where it is (db::copiaAntesDeAtualizar, beside the
// earlier copies), unless the site's parameter says not to; `copia` receives its path. Throws what
// db::schema::atualiza throws; the caller must then not open the program.
void AtualizaBancosDoCliente(TDMDados &dados, const db::schema::OpcoesAtualizacao &opcoes, QString *copia = nullptr);

} // namespace zuzaz
