#pragma once

#include "platform/currency/Currency.h"

#include <QString>

// Salary by level and the fixed items valued on it: the rules every subsystem shares
// (the employee save rule, the job table, the monthly calculation, the 13th salary,
// vacations and terminations). The look-ups that live on the main data module
// (TDMDados::SalarioNivel, SalarioCargo, SomaFixos and the print-selection marks) are
// declared in Dados.h and defined in RegrasSalario.cpp.
//
// Money: every product or quotient is computed exactly and rounded once to 1/10000,
// ties to even; a monthly value for a number of days is value / 30 * days
// (Currency::proRata).
namespace zuzaz {

class ClientDataSet;
class TDMDados;
namespace db {
class Connection;
}

// "SALARIO01" ... "SALARIO12" for the levels 1 to 12; empty for any other level.
QString colunaSalarioNivel(int nivel);
// The salary of the level on the current job row (0 for a level outside 1 to 12, a
// closed or empty dataset).
Currency salarioDoNivel(const ClientDataSet &cargo, int nivel);

// Reopens DMDados.CDS_Cargos on one job of the company's current salary table (any
// filter switched off) and returns it.
ClientDataSet &AbreCargoTabela(TDMDados &dados, const QString &cargo);

// "Nivel salarial do funcionário " + name + " não definido".
QString textoNivelNaoDefinido(const QString &nome);

// The employee's fixed items valued for a number of days; DMDados.CDS_Funcionarios must
// be on the employee (matFun is that row's CODIGO):
//  - the level salary of his FUNCAO and NIVSAL in the company's current salary table
//    (a null NIVSAL shows the level message, changes nothing and gives 0);
//  - every item not yet exhausted (NUMVEZ <= OCORRE) of the company that is not a formula
//    item: "V" its value, "P" on the minimum wage ("M") or the level salary ("S") its
//    percentage, any other its value; then pro rata for the days; RDEFIXAS.VALOR written
//    and the FORMULAS_COD.VLCOD of its code set to that value;
//  - the FORMULAS_COD.VLCOD of code "101" set to the level salary;
//  - every formula earning ("D"): its percentage of the formula base, pro rata; VALOR
//    written. The base is the sum of the formula's components for this employee: "101"
//    the level salary, any other code the monthly value of his own items of that code
//    (0 for a code he does not hold), so that neither another employee's values nor a
//    second proration enter it.
// Returns the sum of the earnings valued (codes below "501"); fixed deductions are
// valued and written but are not part of it. The level salary is not part of it.
Currency SalarioNivelFixos(TDMDados &dados, int matFun, int dias);
// The same with the level salary of the employee's job already read by the caller (the
// level message and the valuation as above; the job is not read again).
Currency SalarioNivelFixos(TDMDados &dados, int matFun, int dias, const Currency &salarioNivel);
// The valuation above for an employee of the company on a level salary already known,
// written on the connection (in the caller's transaction when one is open).
Currency ValorizaFixos(db::Connection &c, int empresa, int matFun, const Currency &salarioNivel,
                       const Currency &salarioMinimo, int dias);

// The cached formula base of a pay item: the sum of FORMULAS_COD.VLCOD of its
// components (CODREF = code); 0 when it has none.
Currency BaseFormulaFixo(TDMDados &dados, const QString &codigo);

// Reopens DMDados.CDS_RdeGeral on the employee's released items of one month
// ("MMYYYY") of the current company, ordered by code, on its first row.
void AbreRdeGeral(TDMDados &dados, int matFun, const QString &mesAno);

} // namespace zuzaz
