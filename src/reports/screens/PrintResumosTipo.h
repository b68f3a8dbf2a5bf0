#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Group;
class Label;
class Report;
} // namespace report

// The month's payroll items by launch type, terminations apart
// (relat::sqlResumoTipoLancamento): one group per type headed by its description, lines with
// the item's INSS/FGTS/IRRF flags, "TOTAL DO TIPO" and the general total, each with its net.
class TFR_PrintResgerFol : public QObject {
public:
    TFR_PrintResgerFol(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel2;   // the reference line
    report::Group *RLGroup1;   // TIPO
};

// The month's payroll items by contract type (relat::sqlResumoTipoContrato): a page per
// contract headed by its code and description, an item once per sector, launch type and
// batch, "SUB TOTAL" per contract and "TOTAL GERAL".
class TFR_PrintResTipo : public QObject {
public:
    TFR_PrintResTipo(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel2;   // the reference line
    report::Group *RLGroup1;   // CODCON
};

// The month's complementary payment per item (relat::sqlResumoComplementar): lines with the
// item's INSS/FGTS/IRRF flags, "TOTAIS" and "Liquido..: ". RLLabel2: "COMPLEMENTAR - " MM/YYYY.
class TFR_PrintResComp : public QObject {
public:
    TFR_PrintResComp(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel2;   // the reference line
};

} // namespace zuzaz
