#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Label;
class Report;
} // namespace report

// "TOLV - Relatório de Liquidos": the released payroll of a month beside the net pay another
// system reported for it, one line per employee (code, name, admission, job, our net, the
// other system's net and the difference) and the sums at the end.
class TFR_PrintLiqFol : public QObject {
public:
    // folha: the month's overview (the report centre's released payroll, with LIQUIDOCOMP and
    // BRUTOCOMP); empresa: the current company (logo, name).
    TFR_PrintLiqFol(ClientDataSet *folha, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *RLLabel2;  // the caller's title line
};

} // namespace zuzaz
