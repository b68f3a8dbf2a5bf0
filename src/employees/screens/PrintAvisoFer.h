#pragma once

// "AVISO DE FÉRIAS", the employer's and the employee's copy on one page: the employee, the
// acquisition and enjoyment periods of the receipt, the notice text, the place for the date
// and the signatures.
#include <QDate>
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }

namespace report {
class Band;
class Report;
} // namespace report

class TFR_PrintAvisoFer : public QObject {
public:
    TFR_PrintAvisoFer(db::Connection &conexao, QObject *owner = nullptr);

    // Reads the receipt of the session's company; false when there is none.
    bool abre(int matFun, const QDate &inig01);

    ClientDataSet *Recibo_CDS;
    report::Report *RLReport1;

private:
    report::Band *m_pagina = nullptr;
};

} // namespace zuzaz
