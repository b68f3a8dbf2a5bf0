#pragma once

#include <QString>

namespace zuzaz {

class ClientDataSet;

// The employees picked for an import or export of the registry: CODIGO (worker
// number) and NOME, one row per worker, in order of CODIGO. In memory only.

// Makes the list's fields and opens it empty.
void CriaListaImpExp(ClientDataSet &lista);

// Adds the worker unless he is listed already (false then: the list is left as it was,
// on his row).
bool IncluiFuncionarioImpExp(ClientDataSet &lista, int codigo, const QString &nome);

// The count above the list: Z(3) of the number of rows + " - Funcionarios Selecionados".
QString RotuloSelecionadosImpExp(int quantidade);

inline const QString TextoFuncionarioJaIncluido = QStringLiteral("Voce já incluiu este funcionário...");

} // namespace zuzaz
