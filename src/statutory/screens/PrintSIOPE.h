#pragma once

#include "statutory/LancamentosSIOPE.h"

#include <QObject>
#include <map>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Group;
class Label;
class Report;
} // namespace report

// "RELATÓRIO DE SERVIDORES PARA INFORMAÇÕES AO SIOPE" over the rows the SIOPE screen
// shows: by payment order ("01 - Por Ordem", each order's totals beside its cover's
// gross, deductions and net) or by fund share ("02 - Por Recurso"), with a general total.
class TFR_PrintSIOPE : public QObject {
public:
    enum Forma { PorOrdem, PorRecurso };

    TFR_PrintSIOPE(ClientDataSet &linhas, const std::map<QString, CapaSIOPE> &capas, Forma forma,
                   ClientDataSet *empresa, QObject *owner = nullptr);

    ClientDataSet *Relacao_CDS;  // the rows, in the print's order
    report::Report *RLReport1;
    report::Label *RLLabel1;  // "Ref. ao Mês - " month "/" year
    report::Group *RLGroup1;  // ORDEM or RECURSO
};

} // namespace zuzaz
