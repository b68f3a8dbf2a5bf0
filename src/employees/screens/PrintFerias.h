#pragma once

// "AVISO E RECIBO DE FÉRIAS": the notice and the receipt of one vacation receipt, with its
// items by period, the totals, the net in figures and in words, and the places for the
// signatures. The lines and the day of return are the payroll engine's
// (payroll/ReciboFerias.h: LinhasReciboFerias, RetornoFerias).
#include <QDate>
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }

namespace report {
class Band;
class Label;
class Report;
} // namespace report

class TFR_PrintFerias : public QObject {
public:
    TFR_PrintFerias(db::Connection &conexao, QObject *owner = nullptr);

    // Reads the receipt of the session's company (with its employee and company) and its
    // lines; false when there is no such receipt.
    bool abre(int matFun, const QDate &inig01);

    ClientDataSet *Recibo_CDS;     // the receipt with its employee and company
    ClientDataSet *CDS_RdeFerias;  // COD, DESC, VL01, VL02, VLTOT
    report::Report *RLReport1;

private:
    void mostra(const char *nome, const QString &t);
    db::Connection &m_c;
    report::Band *m_cabecalho = nullptr, *m_rodape = nullptr;
};

} // namespace zuzaz
