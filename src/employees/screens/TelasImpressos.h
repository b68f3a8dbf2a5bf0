#pragma once

namespace zuzaz {

// Registers the employee's printouts as actions, each previewed and freed:
//   "TFR_PrintFicha", "TFR_PrintFicFuncional", "TFR_PrintFichaSF", "TFR_PrintDecSF",
//   "TFR_RecEntCTPS": the employee "MATFUN";
//   "TFR_PrintFuncSet1", "TFR_PrintFuncDep", "TFR_PrintMedOcup": the company's lists;
//   "TFR_PrintAutEmprest": "MATFUN", "BANCO" (the bank's name), "RENDA" (Currency or
//   text), "JACOMP" and "DISP" (the texts the loan area shows).
// Optional arguments: "EMPRESA" (the session's company), "TABELA" (the session's salary
// table), "ARQUIVO" (writes the report there instead of previewing it). Each answers false
// when there was nothing to print.
void registraImpressosFuncionario();

} // namespace zuzaz
