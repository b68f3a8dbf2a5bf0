#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Label;
class Report;
} // namespace report

// The vacation nets for credit in account (caption "TOLV - Férias Para Credito Em
// Conta"), over the vacation credit screen's list as it is filtered: the company, the
// caller's title ("BANCO - " + code + " - " + name + " Mês - " + MM/YYYY), "RELAÇÃO DE
// FÉRIAS  PARA CREDITO EM CONTA ", one line per receipt with its account and net, and
// the total.
class TFR_PrintCredFer : public QObject {
public:
    TFR_PrintCredFer(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *RLLabel1;  // the caller's title
    report::Band *RLBand2;    // detail
    report::Band *RLBand3;    // summary
};

} // namespace zuzaz
