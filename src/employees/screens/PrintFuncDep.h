#pragma once

// "Relatório de Dependentes por Funcionário": each employee with his numbers of dependants
// for income tax, family allowance and day-care aid, and his dependants
// (TDMRelat.CDS_FuncDep ordered "NOME;NOMFILHO").
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace report { class Report; }

class TFR_PrintFuncDep : public QObject {
public:
    TFR_PrintFuncDep(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
};

} // namespace zuzaz
