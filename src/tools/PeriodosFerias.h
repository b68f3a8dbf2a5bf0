#pragma once

#include "tools/LancaOutroSistema.h"

#include <QDate>
#include <QList>

namespace zuzaz {

namespace db {
class Connection;
}

// Yearly vacation periods of one employee, proposed in memory and then written at once as
// released vacation receipts (RECFER): the console's way of bringing a history of vacations
// already enjoyed into this system.

struct PeriodoFerias {
    QDate iniAqu;  // acquisition start
    QDate fimAqu;  // acquisition end
    QDate iniG;    // enjoyment start, typed by the operator
    QDate fimG;    // enjoyment end; empty: the start plus the days
    int dias = 30;
};

// The periods "Gerar" proposes: the first as typed, each next one the twelve months that
// follow the previous end (CLT art. 130: the right is acquired after each twelve months of
// the contract). Refuses an end before the start and a number of years outside 1 to 50.
QList<PeriodoFerias> GeraPeriodosFerias(const QDate &iniAqu, const QDate &fimAqu, int anos);

// "Liberar": one receipt per period in the order given, all in one transaction, with
// SITREC 2 (released), MESPER1 the month of the enjoyment start and DIAS01 the days from
// the enjoyment start to its end. Refuses (RecusaLancamento, nothing written) a period
// without enjoyment start ("Defina todos os periodos de gozo"), an enjoyment ending before
// it starts, two receipts beginning in the same month (one a month, as on the vacation
// screen), an acquisition period the employee already has a receipt for and an employee
// missing from the company.
ResultadoLancamento LiberaPeriodosFerias(db::Connection &con, int empresa, int matFun, const QList<PeriodoFerias> &periodos);

// "Já Gozadas" > "Alterar": the acquisition and first enjoyment period of one receipt of the
// employee (found by its enjoyment start iniG01Atual) replaced by p; the receipt's items
// (RDEFER, keyed by the enjoyment start) move with it. DIAS01 is p.dias, or the days of
// the enjoyment when 0. Refuses a receipt gone, dates missing or out of order and an
// enjoyment start another receipt of the employee has. One transaction.
ResultadoLancamento AlteraReciboFerias(db::Connection &con, int empresa, int matFun, const QDate &iniG01Atual,
                                       const PeriodoFerias &p);

} // namespace zuzaz
