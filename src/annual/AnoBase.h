#pragma once

#include <QDate>

namespace zuzaz {

// The base year the annual returns (DIRF, RAIS) are prepared for in a processing month:
// the year before while its returns are still being delivered (January to April: the
// DIRF by the end of February, as the Receita Federal's instruction of each year sets it,
// IN RFB 1.990/2020 for base year 2020; the RAIS by March or early April, as the
// ministry's portaria of each year sets it, Portaria ME 39/2019 for base year 2018: until
// 5 April 2019), the processing month's own year from May on.
int AnoBaseDevido(const QDate &diaDoProcessamento);

// The last base year a screen offers: the year after the later of the processing month's
// and the clock's, so neither a month opened ahead of the clock nor one behind it is
// shut out.
int AnoBaseMaximo(const QDate &diaDoProcessamento);

} // namespace zuzaz
