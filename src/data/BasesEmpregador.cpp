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

BasesEmpregador BasesDasSomas(const Currency &somaBaseInss, const Currency &somaBaseEmpregador)
{
    BasesEmpregador b;
    b.patronal = std::max(Currency(), somaBaseEmpregador);
    b.rat = b.patronal;
    b.terceiros = std::max(Currency(), somaBaseInss);
    return b;
}

} // namespace zuzaz
