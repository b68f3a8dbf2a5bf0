#pragma once

// "Relação de Funcionários Por Setor" (landscape): the active employees under their
// secretariat, department and sector, the count of each sector and of the whole list
// (TDMRelat.CDS_FuncSetor ordered "CODSEC;CODDEP;SETOR;NOME").
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace report { class Report; }

class TFR_PrintFuncSet1 : public QObject {
public:
    TFR_PrintFuncSet1(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
};

} // namespace zuzaz
