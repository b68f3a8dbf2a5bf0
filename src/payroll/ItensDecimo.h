#pragma once

#include "payroll/DecimoTerceiro.h"
#include "payroll/ItensManuais.h"

#include <QString>

// Hand items of an employee's 13th-salary run and his removal from the run. Each is one
// transaction: the change and the employee's recalculation (CalculoDecimo) together, or
// nothing. A refusal is returned as the clerk reads it (empty when done); a refused
// recalculation names the employee and the reason.
namespace zuzaz {

// A new hand item (TIPO 1) through the month's hand-item writer, then the employee
// recalculated. Refused: the employee has no header in the run, his header is released
// ("Registro já foi liberado..."), the code is not in the company's catalogue, the value
// is not above zero, or he already has a hand item of that code and kind ("Código - " +
// code + " Já lançado para " + name).
QString IncluiItemDecimo(db::Connection &c, const OpcoesDecimo &o, const ItemManual &item);

// The quantity and value of a hand item (key: employee, code, kind), then the employee
// recalculated. A calculated item is refused with "Não é possivel alterar este
// lançamento".
QString AlteraItemDecimo(db::Connection &c, const OpcoesDecimo &o, const ItemManual &item);

// Deletes a hand item, then recalculates the employee. A calculated item is refused with
// "Não é possivel excluir este lançamento".
QString ExcluiItemDecimo(db::Connection &c, const OpcoesDecimo &o, int matFun, const QString &codigo,
                         int tipoRde);

// Removes the employee's header and items of the run (company's rows only). A released
// header is refused with "Registro já foi liberado...".
QString RemoveDaFolhaDecimo(db::Connection &c, const OpcoesDecimo &o, int matFun);

} // namespace zuzaz
