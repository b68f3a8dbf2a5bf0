#pragma once

#include "data/RegrasIRRF.h"
#include "platform/currency/Currency.h"

#include <QString>

namespace zuzaz {

// A self-employed provider's receipt (TERCEIROS_FIN) as the receipt screen works it
// out: every amount in cents, each product rounded to the cent (ties to even).
struct ReciboTerceiro {
    Currency bruto;       // VL_BRUTO
    Currency issPercen;   // ISS_PERCEN
    Currency issValor;    // ISS_VALOR
    Currency inssPercen;  // INSS_PERCEN
    Currency inssValor;   // INSS_VALOR
    Currency irValor;     // IR_VALOR
    Currency descto;      // VL_DESCTO
    Currency liquido;     // VL_LIQUIDO
};

// Leaving "Bruto": ISS and INSS at their rates on the gross; the INSS never above the
// parameter table's MAXINSS.
void CalculaImpostosRecibo(ReciboTerceiro &r, const Currency &maxInss);

// Leaving "INSS": the IRRF on the gross less the INSS as it stands (typed by hand or
// computed), by the five bands of the parameter table, without dependants.
void CalculaIRRFRecibo(ReciboTerceiro &r, const TabelaIRRF &tabela);

// "Salvar": the total withheld (ISS + IRRF + INSS) and the net paid. The provider's
// PIS, COFINS and CSLL rates never enter it.
void FechaRecibo(ReciboTerceiro &r);

// The receipts of a month ("MMYYYY", :wmes) paid by a company (:wemp) with their
// provider's NOME, CPF, NIS, NASCTO, CODCAT, CODCBO and CODOCO, ordered by name: what
// the receipt screen edits and the list of services prints.
QString ConsultaRecibosMes();

} // namespace zuzaz
