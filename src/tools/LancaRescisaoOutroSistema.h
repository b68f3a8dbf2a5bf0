#pragma once

#include "tools/LancaOutroSistema.h"

#include <QDate>

namespace zuzaz {

namespace db {
class Connection;
}

// The termination of one employee keyed on the console's "Lançar" tab from another payroll
// system: its header (RESCISOES), its items (RDERES) translated through the code map
// RDE_OUTROS, and its release. Each pass is one transaction: whole or nothing, refusals
// naming who and why. The termination keyed is the employee's latest copy in the company.

struct RescisaoOutroSistema {
    int empresa = 0;
    int matFun = 0;
    // Only when the employee has no termination yet: the exit date (its month is the
    // termination's month) and the cause (a termination reason, code below 100).
    QDate saida;
    int causa = 0;
    QList<ItemOutroSistema> itens;  // the other system's codes and values
};

// Creates the termination when the employee has none and keys the items: each code through
// the map to our item, with the catalogue's incidence flags; a code already among the
// termination's items adds its value to the one there. Refuses a released termination
// ("Rescisão já foi liberada..."), a new one without exit date or with a cause that is not a
// termination reason, and a code the map lacks ("Codigo não localizado") or mapped to an
// item the company's catalogue lacks ("Codigo não localizado em nossa tabela").
ResultadoLancamento LancaRescisaoOutroSistema(db::Connection &con, const RescisaoOutroSistema &r);

// Replaces the value of one of the termination's items (our code).
ResultadoLancamento AlteraItemRescisaoOutroSistema(db::Connection &con, int empresa, int matFun, const QString &codRde,
                                                   const Currency &valor);

// Deletes one of the termination's items (our code).
ResultadoLancamento ExcluiItemRescisaoOutroSistema(db::Connection &con, int empresa, int matFun, const QString &codRde);

// "Liberar": the termination released (STATUS 1) and the employee gone with its cause and
// exit date (CODAFT, DESLIG). Refuses a termination already released or missing.
ResultadoLancamento LiberaRescisaoOutroSistema(db::Connection &con, int empresa, int matFun);

} // namespace zuzaz
