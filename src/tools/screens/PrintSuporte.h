#pragma once

// "DETALHES DO CHAMADO": one ticket (number, opening, opener, subject, situation, closing
// day) and under it each follow-up with its day, time, author and note.
#include "tools/Suporte.h"

#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace report {
class Report;
}

class TFR_PrintSuporte : public QObject {
public:
    // empresa: the current company (NOME, LOGO); null prints no logo and no name.
    TFR_PrintSuporte(const ChamadoImpresso &chamado, ClientDataSet *empresa, QObject *owner = nullptr);

    ClientDataSet *Chamado_CDS;   // the ticket, one row
    ClientDataSet *Detalhes_CDS;  // its follow-ups
    report::Report *RLReport1;
};

} // namespace zuzaz
