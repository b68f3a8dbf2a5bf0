#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuzaz {

class ClientDataSet;

namespace db {
class Connection;
}

// Rules of the statutory parameter tables (TABPARAMETROS).

// The columns a parameter table cannot be saved without.
QStringList camposObrigatoriosParametros();
// The fields of the parameter dataset: the required columns (a post without one of them
// is refused naming it) and the amounts shown with two decimals.
void defineCamposParametros(ClientDataSet &parametros);

// Band chaining: the column whose lower limit follows from the box just left
// ("FAIXA1INSS" -> "FAIXA2INSSI", ..., the fourth IRRF rate "ALQ4IRRF" -> "FAIXA5IRRF"),
// or nothing for any other box.
std::optional<QString> faixaSeguinte(const QString &campoSaido);
// The column whose value sets the next lower limit ("ALQ4IRRF" -> "FAIXA4IRRFF"; the box
// itself for the others).
QString limiteDaFaixa(const QString &campoSaido);
// The next band's lower limit: the upper limit plus one cent.
Currency limiteInferiorSeguinte(const Currency &limiteSuperior);

// Leaving a box of the current row: when the row is being edited and the box is one of
// the chained limits, sets the next band's lower limit. A limit left empty sets nothing.
// True when a value was set.
bool encadeiaFaixa(ClientDataSet &parametros, const QString &campoSaido);

// Companies (codes) whose EMPRESA.TABPARAMETROS points at the table.
QList<int> empresasDaTabelaParametros(db::Connection &connection, int numero);
// "Tabela de Parâmetros em uso pela(s) empresa(s): 1, 3. Exclusão não permitida."
QString textoTabelaEmUso(const QList<int> &empresas);

} // namespace zuzaz
