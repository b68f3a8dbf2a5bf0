#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Group;
class Label;
class Report;
} // namespace report

// Payment summaries by sector and by batch, with the standard page header.

// By sector ("RESUMO DE PAGAMENTO POR SETOR"): the month's items per sector
// (relat::sqlResumoSetor, ordered "CODSET;CODRDE"), one page per sector headed by its code
// and name, lines "CÓDIGO", "DESCRIÇÃO", "REMUNERAÇÃO", "DESCONTOS", the sector's "TOTAIS"
// and "LÍQUIDO". Given the sector's bases (relat::sqlBasesSetor), its footer also prints
// them under the captions the caller sets in RLLabel9, after RLLabel10.
class TFR_PrintResSet : public QObject {
public:
    TFR_PrintResSet(ClientDataSet *itens, ClientDataSet *empresa, ClientDataSet *bases = nullptr,
                    QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel2;    // the reference line
    report::Label *RLLabel9;    // the captions of the bases line
    report::Label *RLLabel10;   // the sector's employees
    report::Group *RLGroup1;    // CODSET
};

// By batch ("RESUMO DE PAGAMENTO POR LOTE"): the batch summary (relat::preencheResumoLote),
// one line per item and "TOTAIS". RLLabel2 the reference, RLLabel7 the batch, RLLabel8 the
// employees and the net.
class TFR_PrintResLote : public QObject {
public:
    TFR_PrintResLote(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel2;
    report::Label *RLLabel7;
    report::Label *RLLabel8;

protected:
    TFR_PrintResLote(ClientDataSet *itens, ClientDataSet *empresa, const char *nome, QObject *owner);
};

// The same summary for a batch's complementary payment.
class TFR_PrintResLotComp : public TFR_PrintResLote {
public:
    TFR_PrintResLotComp(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner = nullptr);
};

} // namespace zuzaz
