#pragma once

#include <QString>

namespace zuzaz {

// TDMDados.CDS_Ferias as the employee record lists it: every vacation receipt of the
// employee (WMAT) in the company (WEMPRESA). The monthly calculation reopens the same
// dataset on the processing month's receipts only; the record puts this text back.
QString SqlRecibosFeriasFuncionario();

} // namespace zuzaz
