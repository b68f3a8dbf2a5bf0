#pragma once

// "RECIBO DE ENTREGA DE CTPS" and "COMPROVANTE DE DEVOLUÇÃO DA CARTEIRA PROFISSIONAL": the
// two halves of one page, each with the employee, his work card, the statement, the place
// for the date and the signature.
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Band;
class Report;
} // namespace report

class TFR_RecEntCTPS : public QObject {
public:
    TFR_RecEntCTPS(db::Connection &conexao, QObject *owner = nullptr);

    // false when the employee is not in the company.
    bool abre(int empresa, int matfun);

    ClientDataSet *Funcionario_CDS, *Empresa_CDS;
    report::Report *RLReport1;

private:
    report::Band *m_pagina = nullptr;
};

} // namespace zuzaz
