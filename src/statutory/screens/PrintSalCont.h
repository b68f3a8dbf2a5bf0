#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class DetailGrid;
class Report;
} // namespace report

// The worker's statement of contribution salaries ("RELAÇÃO DOS SALÁRIOS DE
// CONTRIBUIÇÃO"): the company block (logo, name, CNPJ, address) and the worker block
// from the current rows of the company and employee datasets, the statement lines two
// side by side ("MÊS/ANO" as month/year, salary, contribution, payment date) and the
// closing line with the company's city, the date and the place for stamp and signature.
// The statement dataset has the fields anomes ("YYYYMM"), salcont, vlcont and dtpag.
class TFR_PrintSalCont : public QObject {
public:
    TFR_PrintSalCont(ClientDataSet *extrato, ClientDataSet *empresa, ClientDataSet *funcionario,
                     QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Band *RLBand1;              // title: company and worker
    report::Band *RLBand2;              // column captions, every page
    report::DetailGrid *RLDetailGrid1;  // the statement lines, two columns
    report::Band *RLBand3;              // city, date and signature
};

} // namespace zuzaz
