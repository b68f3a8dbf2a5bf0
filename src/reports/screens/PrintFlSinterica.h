#pragma once

// The synthetic sheet by sector of the calculation still open, "ZUZAZ DE PAGAMENTO SINTÉTICA
// POR SETOR" (landscape), over the calculation screen's list Zuzaz (MATFUN, NOME, CODSET,
// NOMESETOR, FUNCAO, NOMECARGO, ADMISSAO, SALBASE, FIXOS, TOTAL, VLBRUTO, VLDESC,
// VLLIQUIDO): one group per sector with its totals, and the general totals. The caller
// sets the reference label and previews.
#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Label;
class Report;
} // namespace report

class TFR_PrintFlSinterica : public QObject {
public:
    // empresa: the company row (logo and name), may be null.
    TFR_PrintFlSinterica(ClientDataSet *zuzaz, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *Referencia;  // RLLabel2
};

} // namespace zuzaz
