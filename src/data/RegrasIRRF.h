#pragma once

#include "platform/currency/Currency.h"

#include <array>

// The IRRF income tax withheld at source on a base, by the five bands of the statutory
// parameter row in force. The caller computes the base (the items with IRRF incidence,
// less the dependants' deduction and the INSS). Shared by the monthly calculation and
// the vacation tab of the employee record, so it lives with the registry's rules.
//
// Money: base x rate / 100 is computed exactly and rounded once to 1/10000, ties to even
// (Currency::percent with Rounding::HalfEven); the deduction is subtracted exactly.
// Nothing is rounded to cents here.
namespace zuzaz {

class ClientDataSet;
class TDMDados;

// The IRRF columns of a TABPARAMETROS row.
struct TabelaIRRF {
    std::array<Currency, 4> faixa;     // FAIXA1IRRF, FAIXA2IRRFF, FAIXA3IRRFF, FAIXA4IRRFF (upper limits)
    std::array<Currency, 5> aliquota;  // ALQ1IRRF .. ALQ5IRRF (percent)
    std::array<Currency, 5> deducao;   // DEDUC1IRRF .. DEDUC5IRRF
    Currency minimo;                   // MAXIRRF: the smallest tax withheld
};

// The current row of a parameter dataset (empty values read as 0).
TabelaIRRF tabelaIRRF(const ClientDataSet &parametros);

struct ResultadoIRRF {
    int faixa = 1;      // 1 to 5
    Currency aliquota;  // the band's rate (AliquotaAtual)
    Currency valor;
};

// Band: up to FAIXA1IRRF band 1, up to FAIXA2IRRFF band 2, ... above FAIXA4IRRFF band 5
// (a base on a limit belongs to the lower band; 0 or less is band 1). Tax := base x the
// band's rate / 100 - the band's deduction; a tax below MAXIRRF (negative included)
// is 0, one of exactly MAXIRRF is withheld.
ResultadoIRRF regraIRRF(const Currency &base, const TabelaIRRF &tabela);

// The tax on the current row of DMDados.CDS_Parametros (which the caller positions on
// the company's table); sets AliquotaAtual to the band's rate.
Currency CalculaIRRF(TDMDados &dados, const Currency &base);

} // namespace zuzaz
