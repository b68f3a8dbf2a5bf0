#pragma once

// "FICHA DE REGISTRO DE EMPREGADO" (landscape): the employer, the employee's identity,
// documents, contract, schedule and bank, empty tables for entries by hand, the dependants,
// and the signatures.
#include <QDate>
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Band;
class Report;
} // namespace report

class TFR_PrintFicha : public QObject {
public:
    TFR_PrintFicha(db::Connection &conexao, QObject *owner = nullptr);

    // Reads the employee of the company and fills the looked-up texts (age on hoje);
    // false when he is not in the company.
    bool abre(int empresa, int matfun, int tabelaSalarios, const QDate &hoje);

    ClientDataSet *Funcionario_CDS, *Empresa_CDS, *Depend_CDS;
    report::Report *RLReport1;

private:
    db::Connection &m_conexao;
    report::Band *m_dados = nullptr;
};

} // namespace zuzaz
