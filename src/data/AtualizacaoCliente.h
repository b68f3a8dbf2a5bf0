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

// The demo client's own rows, complements of its databases (db::schema::OpcoesAtualizacao):
// db/demo/ and db/demo_folha/ in its main database, db/demo_out/ in its auxiliary one. A new
// demo records them all when it is made. A demo made before they were recorded ran, when it
// was made, every one of them before 2184, the first added since: at its first upgrade those
// are recorded without running, and 2184 and the later ones run. Only scripts written to
// run again on a demo a clerk has used (rows added when missing, fields filled where still
// empty) may be numbered from 2184 on.
inline const QStringList ScriptsDemoPrincipal = {QStringLiteral("demo"), QStringLiteral("demo_folha")};
inline const QStringList ScriptsDemoAuxiliar = {QStringLiteral("demo_out")};
inline const QString ScriptsDemoRodamDesde = QStringLiteral("2184");

// Brings the client's databases that are connected (the main database, the auxiliary
// one and the year's audit database) up to the schema this program needs, at login,
// before anything reads them. Before the first change of the main database, a backup
// copy of it goes into the folder where it is (db::copiaAntesDeAtualizar, beside the
// earlier copies), unless the site's parameter says not to; `copia` receives its path.
// The demo client (`demo`: the one this program makes in its own folder, or a database
// that records the demo's scripts) also gets the demo rows it lacks, after its schema.
// Returns the number of scripts applied. Throws what db::schema::atualiza throws; the
// caller must then not open the program.
int AtualizaBancosDoCliente(TDMDados &dados, const db::schema::OpcoesAtualizacao &opcoes, QString *copia = nullptr,
                            bool demo = false);

} // namespace zuzaz
