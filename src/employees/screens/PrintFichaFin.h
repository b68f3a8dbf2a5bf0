#pragma once

// The yearly financial sheet "FICHA FINANCEIRA" of one employee (landscape): for each year,
// the earnings, then the deductions, each with its subtotal, then the net pay, one column
// per month, the 13th salary and the year's total. The heading carries the employee and the
// sector and job of the month the clerk chose.
#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Group;
class Label;
class Report;
} // namespace report

class TFR_PrintFichaFin : public QObject {
public:
    // ficha: the sheet as employees/FichaFinanceira.h fills it, in its order; empresa: the
    // current company's row (logo and name) or none.
    TFR_PrintFichaFin(ClientDataSet *ficha, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *RLLabel2;  // "Funcionário..: " + code + " - " + name
    report::Label *RLLabel3;  // "Setor..: " + sector + "   Cargo..: " + job
    report::Group *RLGroup1;  // ANOREF: each year on its page
    report::Group *RLGroup2;  // TIPO
    report::Band *RLBand2;    // the year
    report::Band *RLBand3;    // the kind's heading
    report::Band *RLBand4;    // one item
    report::Band *RLBand5;    // the kind's subtotal (earnings and deductions)
};

} // namespace zuzaz
