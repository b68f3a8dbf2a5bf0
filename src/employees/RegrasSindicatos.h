#pragma once

#include <QString>

namespace zuzaz {

// The released month of the union fees: the month in two digits and the year typed
// (3 and "2024" give "032024").
QString MesAnoContribuicao(int mes, const QString &ano);
// The heading of the fee list: "Mensalidade Sindical Desc. Mês - " + month + "/" + year.
QString TituloContribuicao(const QString &nomeMes, const QString &ano);

} // namespace zuzaz
