#pragma once

#include "platform/currency/Currency.h"

#include <QString>

// The taxable income an employee's month header's IRRF base was taken from, read from the
// database's one rule (the items with IRRF incidence, without the INSS items and the
// alimony item, before the dependants' deduction): FOLHA_RENDIMENTO_IRRF over the open
// month (FOLMES/RDEMES), FOLGERAL_RENDIMENTO_IRRF over the history (FOLGERAL/RDEGERAL).
// Never below the base, which is the header's BASIRRF the caller taxes. Every caller that
// taxes a header's base gives regraIRRF (RegrasIRRF.h) this income.
namespace zuzaz {

namespace db {
class Connection;
}

enum class OrigemRendimento { MesAberto, Historico };
Currency rendimentoIRRF(db::Connection &c, int matFun, int empresa, const QString &mesAno, const Currency &base,
                        OrigemRendimento origem = OrigemRendimento::MesAberto);

} // namespace zuzaz
