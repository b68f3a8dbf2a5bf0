#pragma once

// "RESUMO DA PRÉVIA DA ZUZAZ DE PAGAMENTO": the open calculation (a month's or a 13th-salary
// run's headers) summed by sector, TDMRelat.CDS_ResPrevSet, one group per secretariat with
// its totals and the general totals at the end.
#include <QHash>
#include <QObject>
#include <QString>

namespace zuzaz {

class TDMDados;
class TDMRelat;

namespace report {
class Group;
class Label;
class Report;
} // namespace report

class TFR_PrintResRde : public QObject {
public:
    TFR_PrintResRde(TDMRelat &relat, TDMDados &dados, QObject *owner = nullptr);

    // Opens the sums of the run (or month) and company, by secretariat and sector; returns
    // how many sectors.
    int abre(const QString &mesAno, int empresa);

    report::Report *RLReport1;
    report::Label *RLLabel2;  // the caller's reference ("Ref. ao Mês - ...")
    report::Group *RLGroup1;  // CODSEC

private:
    TDMRelat &m_relat;
};

} // namespace zuzaz
