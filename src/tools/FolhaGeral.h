#pragma once

#include "tools/LancaOutroSistema.h"

#include <QString>

namespace zuzaz {

class ClientDataSet;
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

// "Processar" of the comparison with another system's payroll: the overview's rows and those
// whose net (LIQUIDO) differs from the other system's (LIQUIDOCOMP).
struct ConferenciaLiquidos {
    int total = 0;
    int comDiferenca = 0;
    // "0012 Funcionários na Zuzaz..: 00003 Com diferença"
    QString texto() const;
};
// Walks the whole set and leaves it on its first row.
ConferenciaLiquidos ConfereLiquidos(ClientDataSet &folha);

// Whether the database holds the table (the schema is the scripts' and the upgrade's).
bool TabelaExiste(db::Connection &con, const QString &tabela);

} // namespace zuzaz
