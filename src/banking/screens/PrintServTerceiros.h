#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Report;
} // namespace report

// The list of services of self-employed providers ("RELAÇÃO DE SERVIÇOS PRESTADOS "):
// the receipts the receipt screen has loaded (ConsultaRecibosMes), each with CPF,
// NOME, BRUTO, ISS, INSS, IRRF and LÍQUIDO, and "TOTAIS" of the five amounts; the
// company's logo and name, time and page in the header.
class TFR_PrintServTerceiros : public QObject {
public:
    TFR_PrintServTerceiros(ClientDataSet *recibos, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Band *RLBand2;  // one receipt
    report::Band *RLBand3;  // "TOTAIS"
};

} // namespace zuzaz
