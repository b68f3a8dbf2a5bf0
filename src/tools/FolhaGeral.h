#pragma once

#include "tools/LancaOutroSistema.h"

#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// The released payroll of a month as the console's "Zuzaz Geral" tab works on it: the
// confirmation mark of each employee's month, the stamp of its sector and the count of a
// sector's confirmed months.

// Marks the employee's month confirmed (STATUS 9) or, when it is, back to payable (2); with
// a sector code, stamps it on the header and on the month's items. One transaction.
// novoStatus receives the status written.
ResultadoLancamento AlternaConferenciaMes(db::Connection &con, int empresa, int matFun, const QString &mesAno,
                                          const QString &codSet, int *novoStatus = nullptr);

struct ContagemSetor {
    int liberados = 0;  // STATUS 9
    int aLiberar = 0;   // any other
    int total = 0;
};
ContagemSetor ContaSetor(db::Connection &con, int empresa, const QString &mesAno, const QString &codSet);

// Deletes the employee's month from the history: its items and header together, and the
// open month's header goes back to calculating (as a recalculation does). One transaction.
ResultadoLancamento ExcluiMesHistorico(db::Connection &con, int empresa, int matFun, const QString &mesAno);

} // namespace zuzaz
