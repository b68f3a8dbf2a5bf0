#pragma once

// "EXTRATO DETALHADO PARA APURAÇÃO DAS MÉDIAS": the months of MEDIAS of one employee,
// period and purpose (vacation or termination), by item and month, each item with its
// totals and the average to pay (quantity / 12 and value / 12). Months left out of the
// averages ("Não") are not printed.
#include "payroll/MediasVariaveis.h"

#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }

namespace report {
class Band;
class Label;
class Report;
} // namespace report

class TFR_PrintMediasRescisao : public QObject {
public:
    TFR_PrintMediasRescisao(db::Connection &conexao, QObject *owner = nullptr);

    // Opens the months of the period ordered by item and month.
    void abre(const PeriodoMedia &periodo);

    ClientDataSet *CDS_Medias;
    report::Report *RLReport1;
    report::Label *Periodo;  // "Período de Apuração..: " + start + " a " + end

private:
    report::Band *m_titulo = nullptr;
};

} // namespace zuzaz
