#pragma once

#include "EventoS1030.h"

namespace zuzaz {

// What the function event lacks for one job: the same as the job event (validity, name,
// six-digit CBO).
QStringList faltasS1040(const CargoES &cargo, const QString &modoLancamento);

// The function block of one job in "S1040.INI", after the common header: "[ideFuncao]" with "codFuncao=" + the company's eSocial prefix + CODIGO (no event
// prefix), "iniValid=", "fimValid=", " ", then "[dadosFuncao]" with "dscFuncao=" and
// "codCBO=" (left out in an exclusion), and " ". The monitor reads one function from an
// event file, so every job goes in a file of its own.
void gravaS1040(ArquivoEvento &arq, const QString &prefixoEmpresa, const CargoES &cargo,
                const QString &modoLancamento);

} // namespace zuzaz
