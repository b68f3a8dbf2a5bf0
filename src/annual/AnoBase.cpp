#include "AnoBase.h"

#include <algorithm>

namespace zuzaz {

namespace {

constexpr int UltimoMesDeEntrega = 4;  // April

} // namespace

int AnoBaseDevido(const QDate &dia)
{
    return dia.month() <= UltimoMesDeEntrega ? dia.year() - 1 : dia.year();
}

int AnoBaseMaximo(const QDate &dia)
{
    return std::max(dia.year(), QDate::currentDate().year()) + 1;
}

} // namespace zuzaz
