#pragma once

// "SOLICITAÇÃO DE ABONO PECUNIÁRIO DE FÉRIAS" and "RECIBO DE ABONO PECUNIÁRIO DE FÉRIAS" on
// one page, separated by "Corte Aqui": the employee's request to sell a third of the
// vacation and the receipt of its value (RECFER.VLABONO, kept by the database from item
// 123), printed after the notice and receipt when the vacation has days sold.
#include <QDate>
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }

namespace report {
class Band;
class Report;
} // namespace report

class TFR_PrintAbono : public QObject {
public:
    TFR_PrintAbono(db::Connection &conexao, QObject *owner = nullptr);

    // Reads the receipt of the session's company; false when there is none.
    bool abre(int matFun, const QDate &inig01);

    ClientDataSet *Recibo_CDS;
    report::Report *RLReport1;

private:
    report::Band *m_pagina = nullptr;
};

} // namespace zuzaz
