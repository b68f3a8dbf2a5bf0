#pragma once

#include "platform/currency/Currency.h"

#include <array>
#include <optional>

// The IRRF income tax withheld at source on a base, by the five bands of the statutory
// parameter row in force. The caller computes the base (the items with IRRF incidence,
// less the legal deductions: INSS, dependants, alimony) and gives the month's taxable
// income the base was taken from. Shared by the monthly calculation and the vacation tab
// of the employee record, so it lives with the registry's rules: every IRRF of the
// system goes through regraIRRF.
//
// Money: base x rate / 100 is computed exactly and rounded once to 1/10000, ties to even
// (Currency::percent with Rounding::HalfEven); the deduction is subtracted exactly; so
// is the reduction's percentage of the taxable income. Nothing is rounded to cents here
// (the item written is, LancaRde).
namespace zuzaz {

class ClientDataSet;
class TDMDados;

// The IRRF columns of a TABPARAMETROS row.
struct TabelaIRRF {
    std::array<Currency, 4> faixa;     // FAIXA1IRRF, FAIXA2IRRFF, FAIXA3IRRFF, FAIXA4IRRFF (upper limits)
    std::array<Currency, 5> aliquota;  // ALQ1IRRF .. ALQ5IRRF (percent)
    std::array<Currency, 5> deducao;   // DEDUC1IRRF .. DEDUC5IRRF
    Currency minimo;                   // MAXIRRF: the smallest tax withheld
    // The monthly simplified discount (DESCSIMPIRRF); 0 on tables without it.
    Currency descontoSimplificado;
    // The reduction of the tax on the month's taxable income; all 0 on tables without it.
    Currency reducaoIsento;     // REDIRRFISENTO: up to this income the tax is reduced to 0 ...
    Currency reducaoMaxima;     // REDIRRFMAX: ... by at most this much
    Currency reducaoLimite;     // REDIRRFLIMITE: up to this income the reduction phases out ...
    Currency reducaoConstante;  // REDIRRFCONST: ... as this constant
    Currency reducaoPercentual; // REDIRRFPERC: ... less this percentage of the income
};

// The current row of a parameter dataset (empty values read as 0).
TabelaIRRF tabelaIRRF(const ClientDataSet &parametros);

struct ResultadoIRRF {
    int faixa = 1;      // 1 to 5
    Currency aliquota;  // the band's rate (AliquotaAtual)
    Currency base;      // the base taxed: the caller's, or the income less the simplified discount
    bool simplificado = false;  // the simplified discount gave the smaller base
    Currency reducao;   // the reduction subtracted from the band's tax
    Currency valor;
};

// 1. Base: the caller's base, or the taxable income less the simplified discount (never
//    below 0) when the table has one and that base is smaller (better for the employee).
// 2. Band: up to FAIXA1IRRF band 1, up to FAIXA2IRRFF band 2, ... above FAIXA4IRRFF band
//    5 (a base on a limit belongs to the lower band; 0 or less is band 1). Tax := base x
//    the band's rate / 100 - the band's deduction, never below 0.
// 3. Reduction, measured on the taxable income (not on the base), when the table has
//    one: income up to REDIRRFISENTO, the tax up to REDIRRFMAX; above it up to
//    REDIRRFLIMITE, REDIRRFCONST - REDIRRFPERC % of the income (never below 0); above
//    that none. Never more than the tax.
// 4. A tax of MAXIRRF or less (0 included) is 0: R$ 10,00 or less is not withheld.
// Without the taxable income (a base with no deduction) the base stands for it.
ResultadoIRRF regraIRRF(const Currency &base, const TabelaIRRF &tabela,
                        const std::optional<Currency> &rendimento = std::nullopt);

// The IRRF of a 13th salary, taxed apart from the month (exclusively at source) wherever
// it is paid (the December run, a termination's 13th share): the bands and the
// reduction on the 13th's own taxable income, never the monthly simplified discount.
// base: the 13th's taxable income less its INSS and the dependants' deduction.
ResultadoIRRF regraIRRFDecimo(const Currency &base, TabelaIRRF tabela, const Currency &rendimento);

// The tax on the current row of DMDados.CDS_Parametros (which the caller positions on
// the company's table); sets AliquotaAtual to the band's rate.
Currency CalculaIRRF(TDMDados &dados, const Currency &base, const std::optional<Currency> &rendimento = std::nullopt);

} // namespace zuzaz
