#pragma once

// "DECLARAÇÃO DE DEPENDENTES PARA IMPOSTO DE RENDA": the employee, his dependants numbered
// one by one with their kind, the declaration and the signatures.
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Band;
class Report;
} // namespace report

class TFR_PrintDecSF : public QObject {
public:
    TFR_PrintDecSF(db::Connection &conexao, QObject *owner = nullptr);

    // false when the employee is not in the company.
    bool abre(int empresa, int matfun);

    ClientDataSet *Funcionario_CDS, *Empresa_CDS, *Depend_CDS;
    report::Report *RLReport1;

private:
    report::Band *m_funcionario = nullptr;
    int m_seq = 0;
};

} // namespace zuzaz
