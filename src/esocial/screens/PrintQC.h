#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Report;
} // namespace report

// The qualification inconsistencies ("RELATÓRIOS DE INCOSSITÊNCIAS NA QUALIFICAÇÃO "):
// the company's name and logo, date, time and page, then one line per entry of the
// eSocial screen's inconsistency list (ErrosQua_CDS: CPF, NOME, ERRO).
class TFR_PrintQC : public QObject {
public:
    TFR_PrintQC(ClientDataSet *erros, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Band *RLBand3;  // one inconsistency
};

} // namespace zuzaz
