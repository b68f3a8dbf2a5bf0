#pragma once

#include "reports/Darf.h"

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Label;
class Report;
} // namespace report

// The federal collection document DARF: two copies of the form on one A4 page, with a
// "Corte Aqui" strip between them; no standard header. The boxes come from a DadosDarf
// (DarfDaGuia); the second copy prints the free lines under the notice, the first too.
class TFR_PrintDARF : public QObject {
public:
    explicit TFR_PrintDARF(const DadosDarf &darf, QObject *owner = nullptr);
    ~TFR_PrintDARF() override;

    report::Report *RLReport1;
    report::Band *RLBand3;   // the first copy
    report::Band *RLBand1;   // "Corte Aqui"
    report::Band *RLBand2;   // the second copy
    report::Label *DARF1;    // the title of each copy (the caller may replace it)
    report::Label *DARF2;

private:
    ClientDataSet *m_linha;   // the one row the document prints
};

} // namespace zuzaz
