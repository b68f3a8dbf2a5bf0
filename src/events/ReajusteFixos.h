#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <utility>
#include <vector>

// The readjustment of the employees' fixed items of value type by a percentage. The
// list is computed on screen; only the writing reaches the database.
namespace zuzaz {

namespace db { class Connection; }

// The fixed items of the company joined to the employee's name and the catalogue's
// description, by code and name (the screen's list).
QString ConsultaFixosEmpresa();

// value + value x percentage / 100, rounded to four decimals (halves to even).
Currency valorReajustado(const Currency &valor, const Currency &percentual);

// Stores the listed values (fixed item key, new VALRDE) in one transaction: only items
// of value type ("V") of the company are written; other rows are skipped. Returns how
// many were written.
int GravaReajusteFixos(db::Connection &c, int empresa, const std::vector<std::pair<int, Currency>> &valores);

} // namespace zuzaz
