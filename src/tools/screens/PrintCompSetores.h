#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Group;
class Report;
} // namespace report

// The sector comparison of a year: grouped by secretariat ("SECRETARIA") and
// department ("DEPARTAMENTO"), one line per sector ("SETOR") with its code, name,
// the twelve months and the year's total.
class TFR_PrintCompSetores : public QObject {
public:
    // setores: the comparison list, ordered "CODSEC;CODDEP;CODIGO" by the caller;
    // empresa: the current company (logo, name).
    TFR_PrintCompSetores(ClientDataSet *setores, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Group *RLGroup1;  // CODSEC
    report::Group *RLGroup2;  // CODDEP
    report::Band *RLBand2;    // secretariat
    report::Band *RLBand3;    // department
    report::Band *RLBand4;    // one sector
};

} // namespace zuzaz
