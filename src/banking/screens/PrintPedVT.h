#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Report;
} // namespace report

// The transport-voucher request form ("VALE TRANSPORTE", "Pedido de Concessão"), one page
// per entry of the dataset (ConsultaPedidoConcessaoVT): the employer's name, CNPJ,
// address, city and logo; the employee's name, CTPS and series, address, number, district
// and the date of the request; the transport line and the journey; the employee's two
// declarations, the date line and the place for his signature.
class TFR_PrintPedVT : public QObject {
public:
    explicit TFR_PrintPedVT(ClientDataSet *pedidos, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Band *RLBand1;  // one request
};

// The employee's declarations printed above his signature.
extern const char *const DeclaracaoUsoVT;
extern const char *const DeclaracaoCienciaVT;

} // namespace zuzaz
