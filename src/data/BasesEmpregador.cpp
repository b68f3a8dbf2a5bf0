#include "BasesEmpregador.h"

#include <algorithm>

namespace zuzaz {

BasesEmpregador BasesDoEmpregador(const Currency &baseInss, const Currency &salarioMaternidade)
{
    BasesEmpregador b;
    const Currency semMaternidade = std::max(Currency(), baseInss - std::max(Currency(), salarioMaternidade));
    b.patronal = semMaternidade;
    b.rat = semMaternidade;
    b.terceiros = std::max(Currency(), baseInss);
    return b;
}

} // namespace zuzaz
