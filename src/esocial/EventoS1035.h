#pragma once

#include "EventoS1030.h"

namespace zuzaz {

// What the public-career event lacks: the validity and, unless it is an exclusion, the
// name, the date of the law and a situation 1 to 3. Empty when it can go.
QStringList faltasS1035(const CargoES &cargo, const QString &modoLancamento);

// The career blocks of "S1035.INI", after the common header: "[ideCarreira]" with
// "codCarreira=S1035_" + the company's eSocial prefix + CODIGO, "iniValid=",
// "fimValid=", then "[dadosCarreira]" with "dscCarreira=" (the job's name), "leiCarr=",
// "dtLeiCarr=" (dd/mm/aaaa) and "sitCarr=" (left out in an exclusion), and an empty line.
void gravaS1035(ArquivoEvento &arq, const QString &prefixoEmpresa, const CargoES &cargo,
                const QString &modoLancamento);

} // namespace zuzaz
