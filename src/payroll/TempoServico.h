#pragma once

#include "platform/currency/Currency.h"

#include <optional>

// The length-of-service allowance (pay item "105"): TEMPOSER percent of a base, for a
// quantity of days (divisor 30: the monthly calculation, vacations) or of months
// (divisor 12: the 13th salary).
namespace zuzaz {

class TDMDados;

// quantidade x (tempoSer x base of the kind / divisor) / 100, exact until one rounding
// to 1/10000 (ties to even). The base by incTempoSer: 0 the minimum wage, 1 the base
// given, 2 the formula base of "105" (nothing when the month has none: 0); any other
// kind, or a divisor not above 0, gives 0.
Currency ValorTempoServico(int incTempoSer, const Currency &tempoSer, int divisor, int quantidade,
                           const Currency &base, const Currency &salarioMinimo,
                           const std::optional<Currency> &baseFormula);

// The allowance of the employee current in DMDados.CDS_Funcionarios (INCTEMPOSER, an
// empty one read as 0; TEMPOSER), on the session's minimum wage; for kind 2 the formula base of "105" over
// the items of the processing month of the employee of the payroll header current in
// DMDados.CDS_FolMes, in the session's company.
Currency CalculaTempoServico(TDMDados &dados, int divisor, int quantidade, const Currency &base);

} // namespace zuzaz
