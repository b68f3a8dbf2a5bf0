#pragma once

// The console's databases named in the system parameters (PAR_SISTEMA, text value): the
// support database of the change log, the web mirror, the billing database.
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// The parameter's text, trimmed; empty when the row is missing.
QString ParametroTexto(db::Connection &principal, const QString &id);
// Stores the text (trimmed), adding the row named `nome` when the parameter has none; one
// transaction.
void DefineParametroTexto(db::Connection &principal, const QString &id, const QString &nome, const QString &valor);

} // namespace zuzaz
