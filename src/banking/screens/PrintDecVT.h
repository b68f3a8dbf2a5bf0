#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }

namespace report {
class Band;
class Report;
} // namespace report

// The employee's transport-voucher declaration ("DECLARAÇÃO DE VALE-TRANSPORTE"), one
// page per current row of the employee list it is given (the employee record filters it
// on one employee): the employer; the employee with his address; the option for or
// against the vouchers, marked by the employee; the transport lines he rides, those of
// his latest month of voucher entries followed by blank rows to fill by hand; his
// commitment, the place and date line and the place for his signature.
class TFR_PrintDecVT : public QObject {
public:
    TFR_PrintDecVT(ClientDataSet *funcionarios, db::Connection &conexao, QObject *owner = nullptr);

    // Rows of the transport-line table on the page.
    static constexpr int LinhasConducao = 5;

    ClientDataSet *Empresa_CDS;  // every company; the employee's is current while he prints
    report::Report *RLReport1;
    report::Band *RLBand1;  // one declaration
};

// The texts the employee declares and signs.
extern const char *const OpcaoSimVT;
extern const char *const OpcaoNaoVT;
extern const char *const CompromissoVT;

} // namespace zuzaz
