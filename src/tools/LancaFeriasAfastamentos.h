#pragma once

#include "tools/LancaOutroSistema.h"

#include <QDate>

namespace zuzaz {

namespace db {
class Connection;
}

// The vacation receipt and the leaves of one employee keyed on the console's "Lançar" tab,
// beside the month keyed from another system. Each pass is one transaction: whole or
// nothing, refusals naming who and why.

// The other system's vacation receipt of the employee.
struct FeriasOutroSistema {
    int empresa = 0;
    int matFun = 0;
    int mes = 0;  // the keyed month (1 to 14) and year: the vacation items come from it
    int ano = 0;
    QDate iniAqu;  // empty: the admission
    QDate fimAqu;  // empty: twelve months after the start
    QDate iniG;
    QDate fimG;  // empty: 30 days from the start
};

// Writes the receipt (RECFER: the acquisition and enjoyment dates, DIAS01 and MESPER1 of the
// enjoyment) and copies to it (RDEFER, VALOR01) the keyed month's vacation items (TIPORDE 1),
// but item "521", with the catalogue's flags. Refuses a missing enjoyment start, dates out
// of order, a month the employee has no payroll in, a receipt already in the month of the
// enjoyment start ("Já existe férias lançada neste período refaça") and an item the
// catalogue lacks.
ResultadoLancamento LancaFeriasOutroSistema(db::Connection &con, const FeriasOutroSistema &f);

// A leave of the employee (OCORRENCIAS): its kind from the leave table (codes above 100),
// the start and, when known, the end. Refuses an unknown or non-leave kind, an end before
// the start and a period that meets another occurrence of the employee.
ResultadoLancamento LancaAfastamentoOutroSistema(db::Connection &con, int empresa, int matFun, int codigo,
                                                 const QDate &inicio, const QDate &fim);

// Deletes one occurrence of the employee (key: kind and start).
ResultadoLancamento ExcluiAfastamentoOutroSistema(db::Connection &con, int empresa, int matFun, int codigo,
                                                  const QDate &inicio);

} // namespace zuzaz
