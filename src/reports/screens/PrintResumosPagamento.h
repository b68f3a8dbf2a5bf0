#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace db {
class Connection;
}

namespace report {
class Group;
class Label;
class Report;
} // namespace report

// Payment summaries without the employee detail, with the standard page header.

// By contract type (TDMRelat.TipoCont_CDS of the month, ordered "CODCON;CODSEC"): one group
// per contract headed by its description, one line per secretariat ("WQT", "VLB", "VLD",
// "VLI"), "TOTAIS DESTE TIPO DE CONTRATO" and "TOTAIS GERAL". RLLabel3: the caller's reference.
class TFR_PrintFolTipCon : public QObject {
public:
    TFR_PrintFolTipCon(ClientDataSet *tipos, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel1;   // the title
    report::Label *RLLabel3;   // the reference line
    report::Group *RLGroup1;   // CODCON
};

// Cost per sector with the employer charges ("RESUMO DE CUSTO POR SETOR", landscape):
// TDMRelat.ResSetEnc_CDS of the month ordered "WSEC;CODIGO", one group per secretariat
// (its code and name), one line per sector: employees, gross, FGTS, GPS (employer INSS,
// FAP, third parties, RAT and its adjustment), PIS and the total; the secretariat's and
// the general totals.
class TFR_PrintResSetEnc : public QObject {
public:
    TFR_PrintResSetEnc(ClientDataSet *setores, ClientDataSet *empresa, db::Connection *connection,
                       QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel2;   // the reference line
    report::Group *RLGroup1;   // WSEC

private:
    db::Connection *m_connection;
};

} // namespace zuzaz
