#pragma once

// The social-security guide table computed from the company's rates, printed by the
// analytic sheets with charges and by the older general summary: lines "INSS Patronal" ..
// "FGTS A RECOLHER" under "ZUZAZ PAGTO", "CONT. IND" and "DEDUÇÕES". Labels "Gps_L<line>"
// (captions) and "Gps_<line>_<column>" (values).
#include "reports/ResumoGeral.h"

namespace zuzaz {
namespace report {
class Band;
}

// Puts the table on the band, its frame's top at y0 (mm); it takes 52 mm.
void PoeQuadroGps(report::Band *band, double y0);
// Fills the values; with the company's rates the three rate-based lines name their rate
// ("20,00 % INSS Patronal").
void PreencheQuadroGps(report::Band *band, const TotaisGps &totais, const TaxasEmpresa *taxas = nullptr);

} // namespace zuzaz
