#pragma once

// "COMUNICADO PERDA DE FÉRIAS": the unjustified absences of a vacation receipt's acquisition
// period month by month, their total and the days of vacation they leave, with the place for
// the date and the signatures.
#include <QDate>
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }

namespace report {
class Band;
class Report;
} // namespace report

class TFR_PerdaFerias : public QObject {
public:
    TFR_PerdaFerias(db::Connection &conexao, QObject *owner = nullptr);

    // Reads the receipt of the session's company and its absences; false when there is none.
    bool abre(int matFun, const QDate &inig01);

    ClientDataSet *Recibo_CDS;
    ClientDataSet *CDS_Faltas;  // in memory: MES, INICIO, FIM, QUANT
    report::Report *RLReport1;

private:
    db::Connection &m_c;
    report::Band *m_rodape = nullptr;
};

} // namespace zuzaz
