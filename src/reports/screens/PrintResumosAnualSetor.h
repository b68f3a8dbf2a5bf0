#pragma once

#include "reports/ResumosCalculados.h"

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Report;
} // namespace report

// The year's payment per sector ("Zuzaz de pagamento mensal/anual", landscape): its own
// CDS_ResPgAnual (CODSET, NOMESET, N01..N13 and TOTN employees, B.. gross, D.. deductions,
// L.. net with TOTB, TOTD, TOTL), one block per sector of four lines "Funcionários",
// "Remuneração", "Desconto", "Valor liquido" under the months, the 13th and the year's total;
// the sector's name on two lines (characters 1-35 and 36-50). No totals.
class TFR_PrintResPgAnual : public QObject {
public:
    TFR_PrintResPgAnual(ClientDataSet *empresa, QObject *owner = nullptr);
    void preenche(const std::vector<LinhaAnualSetor> &linhas);
    report::Report *RLReport1;
    ClientDataSet *CDS_ResPgAnual;
};

} // namespace zuzaz
