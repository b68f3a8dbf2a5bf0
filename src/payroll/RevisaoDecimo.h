#pragma once

#include "platform/currency/Currency.h"

#include <QString>

// The January revision of a 13th salary paid before December's variable pay was known
// (Decreto 57.155/1965 art. 2 sole paragraph, carried into Decreto 10.854/2021): the
// variable pay of the 13th is due at 1/12 of the year's amounts, December's included; a
// 13th released with 1/11 of the amounts up to November is set right by January's
// payroll, paying the difference, or deducting it when it is below what was paid.
//
// The difference is part of the 13th, not of January: its INSS is the 13th's contribution
// on the 13th's whole base (Lei 8.212/1991 art. 28 §7º) less the contribution on the base
// as released, and its income tax is the 13th's own, taxed apart from the month (Lei
// 7.713/1988 art. 26), on the 13th's whole taxable income less the tax on the income as
// released. Both are taken by the statutory table in force on 31 December of the 13th's
// year (the row of TABPARAMETROS whose period covers that day, else the run's own table).
namespace zuzaz {

namespace db { class Connection; }

// Item codes the month writes the revision under (kind 8, 13th-salary items).
inline constexpr const char *CodigoDiferencaDecimo = "146";         // the difference paid
inline constexpr const char *CodigoDescontoDiferencaDecimo = "546"; // the difference deducted
inline constexpr const char *CodigoINSSDecimoMes = "536";           // INSS on the 13th
inline constexpr const char *CodigoIRRFDecimoMes = "545";           // IRRF on the 13th
inline constexpr const char *CodigoDevolucaoINSSDecimo = "143";     // INSS on the 13th given back
inline constexpr const char *CodigoDevolucaoIRRFDecimo = "144";     // IRRF on the 13th given back

struct RevisaoDecimo {
    Currency diferenca;     // 1/12 of the year's variable pay less what the 13th paid (signed, in cents)
    Currency inss;          // the 13th's INSS on the revised base less on the released one (signed)
    Currency irrf;          // the same for the 13th's income tax (signed; 0 when the employee is exempted)
    Currency aliquotaIrrf;  // the band's rate on the revised 13th
    bool vazia() const { return diferenca.isZero(); }
};

// The revision of the employee's 13th salary of `ano`, read from the history: nothing
// when the second instalment of that year ("13" + year) or December's payroll is not
// released, or when the variable pay of the year, at 1/12, equals what the 13th paid
// (a 13th calculated after December's release already paid it). Per variable code
// (catalogue DECIMO "M") with the company's least number of months (MEDIA_MESES): due
// 1/12 of the year's amounts, less what the 13th paid of it as an average; a code the
// 13th paid otherwise (a fixed item or an item entered by hand under that code) is left
// alone. tabParametros: the run's table, when no row's period covers 31 December.
RevisaoDecimo RevisaoVariaveisDecimo(db::Connection &c, int empresa, int matFun, int ano, int tabParametros);

} // namespace zuzaz
