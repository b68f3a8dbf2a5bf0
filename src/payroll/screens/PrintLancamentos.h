#pragma once

#include "payroll/GeracaoItens.h"

#include <QString>
#include <memory>
#include <vector>

namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}
namespace report {
class Report;
}

// The printouts of the variable pay items, each over an in-memory list in the order
// given; empresa, when open, gives the company name and logo of the heading.

// The batch entries of a month ("Lançamentos para Zuzaz de Pagamento", "Para o Mês de
// - " + month line): CÓDIGO, NOME, SETOR (first 30 characters), DESCRIÇÃO (first 25),
// VALOR. The list holds MATFUN, NOME, SETOR, DESCRDE, VALOR.
std::unique_ptr<report::Report> MontaPrintInfLanc(ClientDataSet &lista, ClientDataSet *empresa, const QString &linhaMes);

// The readjustment differences: MATRIC, NOME DO FUNCIONÁRIO, DESCRIÇÃO, PERCEN, VL. PAGO,
// DIFERENÇA and the total of the differences.
std::unique_ptr<report::Report> MontaPrintReajuste(ClientDataSet &lista, ClientDataSet *empresa);

// The differences between months ("DIFERENÇA A SER LANÇADA NA ZUZAZ ", "Referente ao
// Mês..: " + month/year, code + " - " + description): CÓDIGO, NOME, VL. PAGO, VL DEVIDO,
// DIF A PAGAR with their totals.
std::unique_ptr<report::Report> MontaPrintDifPg(ClientDataSet &lista, ClientDataSet *empresa, const QString &mesAno,
                                                const QString &codigoDescricao);

// The company's batch entries of a month for MontaPrintInfLanc, with the sector name
// (first 30 characters) and the pay item's description (first 25), by name.
void PreencheLotesImpressao(ClientDataSet &lista, db::Connection &c, int empresa, const QString &mesAno);

// An in-memory list of differences for the two printouts (MATFUN, NOME, DESCRICAO,
// PERCEN, VL_PG, VL_DEV, DIF_PG), by name.
void PreencheDiferencas(ClientDataSet &lista, const std::vector<DiferencaFuncionario> &diferencas);

} // namespace zuzaz
