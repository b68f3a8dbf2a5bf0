#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Label;
class Report;
} // namespace report

// The attendance sheet ("TOLV - Rel Pronto", "Controle de Ponto") of one employee and
// period over the day rows (SqlDiasPonto, ordered by DATA): the company's heading with
// the period the caller captions, the employee band (registration, name, job, CTPS and
// series, CPF, the schedule's hours) and one line per day: day and weekday, entry,
// interval, exit, hours worked, overtime, absence and observation.
class TFR_PrintPonto : public QObject {
public:
    TFR_PrintPonto(ClientDataSet *dias, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *RLLabelPeriodo;  // "Referente ao Período - " + first date + " a " + last date
};

} // namespace zuzaz
