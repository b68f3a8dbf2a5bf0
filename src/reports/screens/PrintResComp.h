#pragma once

// "RESUMO DA ZUZAZ COMPLEMENTAR": the complementary items of a month summed by code
// (reports/LiberacaoCalculos.h, AbreResumoComplementar), with their kind and the INSS,
// IRRF and FGTS incidences, "TOTAIS" and "LÍQUIDO". The caller opens the sums, sets the
// reference ("COMPLEMENTAR - MM/YYYY") and previews.
#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Label;
class Report;
} // namespace report

class TFR_PrintResComp : public QObject {
public:
    TFR_PrintResComp(ClientDataSet *resumo, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *RLLabel2;  // the reference
};

} // namespace zuzaz
