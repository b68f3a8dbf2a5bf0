#pragma once

// The job-retention agreement adjustment of an employee's month (FUNCIONARIOS_MP936): the
// reduction and suspension compensations (122 and 132, kind 10), the month's earnings
// scaled to the days worked normally, items that became zero removed, and INSS and IRRF
// taken again on the new bases.
#include <set>

namespace zuzaz {

class TDMDados;
class TFuncCalc_DM;

// True when the employee has an agreement for the processing month in the company.
bool TemAcordoMP936(TDMDados &dados, int matFun);
// The employees with an agreement in the session's month and company, in one read.
std::set<int> FuncionariosComAcordoMP936(TDMDados &dados);

// Runs on the current header of DMDados.CDS_FolMes and the employee in
// CDS_Funcionarios; nothing without an agreement. The employee's SALARIO (by level for
// TIPO_SALARIO 1), FIXOS and SALTOTAL are stored first. A hand-entered earning is scaled
// from the value entered (RDEMES.VALINF, kept the first time), so a new calculation does
// not scale it down again.
void AjustaMP936(TDMDados &dados, TFuncCalc_DM &calc);

} // namespace zuzaz
