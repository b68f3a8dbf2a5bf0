#pragma once

#include "data/RegrasSalario.h"
#include "platform/currency/Currency.h"

#include <QString>
#include <optional>

// Salary by level and fixed-item values as the calculation uses them. The level
// salary, SalarioNivelFixos and BaseFormulaFixo are shared with the registry and live
// in data/RegrasSalario.h (included here); this file adds the valuations only the
// calculation, vacation and termination screens ask for.
namespace zuzaz {

class ClientDataSet;
class TDMDados;

// The month value of one fixed item on a salary, without proration: "V" its VALRDE;
// any other TIPRDE by INCIDE: "M" VALRDE % of the minimum wage, "S" VALRDE % of the
// salary, "D" VALRDE % of the formula base (0 without one), anything else 0.
Currency ValorFixo(const QString &tiprde, const QString &incide, const Currency &valrde, const Currency &salario,
                   const Currency &salarioMinimo, const std::optional<Currency> &baseFormula);
// The same on the current row of a fixed-item dataset (TIPRDE, INCIDE, VALRDE), with
// the session's minimum wage.
Currency ValorFixo(const ClientDataSet &fixo, const Currency &salario, const std::optional<Currency> &baseFormula);

// The formula base of a pay item over the employee's items of a month: the sum of
// RDEMES.VALOR of the formula's components (FORMULAS_COD of CODREF = code) for the
// employee, month and current company; nullopt when no such item was posted.
std::optional<Currency> BaseFormulaMes(TDMDados &dados, const QString &codigo, int matFun, const QString &mesAno);

// The employee's earning fixed items not yet exhausted, valued on the level salary of
// the job given and the current employee row's NIVSAL (a null level gives 0, without a
// message).
//  - mode 0: the sum of ValorFixo of every item; a formula item on the formula base over
//    the employee's items of the processing month;
//  - mode 1: DMDados.CDS_CodDepend is refilled with (CODRDE, VALOR) of every item worth
//    more than 0 ("V" its value, "P" on the minimum wage or the salary its percentage);
//    then, for each formula item in code order, the values listed for every one of its
//    components are added to the result and the result is raised by the item's
//    percentage. Returns that result;
//  - any other mode: 0.
Currency ValorFixosNivel(TDMDados &dados, int matFun, int modo, const QString &cargo);

// The hourly value of the current employee: (SALARIO + his earning fixed items with
// fewer applications than occurrences, refreshed for 30 days first) / JORNADA. 0 when
// the employee's JORNADA is not above 0.
Currency SomaRdeFixas(TDMDados &dados);

// The value of a formula over a base for a quantity:
//  - BASE_OPERACAO 0 (hourly): the hour (base / jornada, rounded) x quantity x FATOR %;
//    0 when jornada is not above 0;
//  - 1 (daily): the day (base / 30, rounded); with FATOR above 0, EXTRAS 0 gives
//    (day + base / 30 x FATOR %, rounded) x quantity, EXTRAS 1 day x quantity x FATOR %;
//    otherwise 0;
//  - 2 (percentage): base x FATOR % (the quantity is not used);
//  - anything else: 0.
Currency ValorFormula(int baseOperacao, const Currency &fator, int extras, const Currency &base,
                      const Currency &quantidade, int jornada);
// The same on the current row of a formula dataset (BASE_OPERACAO, FATOR, EXTRAS) and
// the current employee's JORNADA.
Currency ValorFormula(TDMDados &dados, const ClientDataSet &formula, const Currency &base, const Currency &quantidade);

} // namespace zuzaz
