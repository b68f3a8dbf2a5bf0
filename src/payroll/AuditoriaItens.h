#pragma once

#include <QString>
#include <functional>

// The audit record of a hand change of one pay item of the month (RDEMES): the clerk's
// inclusion, alteration or deletion of an item on the calculation screens writes the
// item's "RDEMES" record in the same transaction as the change, one transaction over the
// client's database and the audit database of the year: both are written or neither.
namespace zuzaz {

class TDMDados;

// The key of one item row.
struct ChaveItemMes {
    int matFun = 0;
    int empresa = 0;
    QString mesAno;
    QString codigo;
    int tipoRde = 0;
    int tipo = 1;  // RDEMES.TIPO: 1 hand item
};

// Runs `altera` (the change; it returns a refusal, empty when done) and records the item
// with the operation (LogInclusao, LogAlteracao, LogExclusao): the row as it is after the
// change, or as it was before a deletion. A refusal or a failure leaves nothing written
// (the refusal is returned, a failure thrown). `altera` runs in the open transaction and
// opens none of its own.
QString AlteraItemMesAuditado(TDMDados &dados, const ChaveItemMes &chave, int operacao,
                              const std::function<QString()> &altera);

} // namespace zuzaz
