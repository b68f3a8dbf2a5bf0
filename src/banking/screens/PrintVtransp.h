#pragma once

// "RELAÇÃO DE VALE TRANSPORTE PARA O MÊS:" + month: the supplier's entries of the month as the
// older voucher register lists them (CODIGO, NOME, QUANT, DIAS, CUSTO) and the "TOTAL" of
// their cost.
#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Label;
class Report;
} // namespace report

class TFR_PrintVtransp : public QObject {
public:
    // empresa: the company row (logo and name), may be null.
    TFR_PrintVtransp(ClientDataSet *vales, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *RLLabel2;  // the month, set by the caller
};

} // namespace zuzaz
