#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Group;
class Label;
class Report;
class ReportSource;
} // namespace report

// The month's short lists over the report module's datasets, each with the standard page
// header (A4 portrait). The caller opens and orders the data and sets the heading label.

// Who received or had deducted one pay item, by sector ("VALORES PAGOS/DESCONTADOS NO
// MES..: "): the item's code and description under the title, each sector with its
// "TOTAL SETOR", at the end "TOTAL GERAL". Data: MATFUN, NOME, VALOR, CODSET, NOMESETOR.
class TFR_PrintVlDesc : public QObject {
public:
    TFR_PrintVlDesc(ClientDataSet *valores, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel1;   // the month, set by the caller
    report::Label *CODIGO;     // the pay item's code
    report::Label *DESCRICAO;  // and description
    report::Group *RLGroup1;   // CODSET
};

// The same item by sector with the sector's name as heading and "TOTAL DO SETOR"; no grand
// total. RLLabel18: item code, description and month, set by the caller.
class TFR_PrintRDESetor : public QObject {
public:
    TFR_PrintRDESetor(ClientDataSet *valores, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel18;
    report::Group *RLGroup1;   // SETOR (the payroll row's sector)
};

// Every employee's gross amount ("RELAÇÃO DE VALORES BRUTO ") over the payroll rows of the
// report centre, with the "TOTAL". RLLabel2: the reference line.
class TFR_PrintVlBruto : public QObject {
public:
    TFR_PrintVlBruto(ClientDataSet *folha, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel2;
};

// The food-basket signature list: "SEQ", "CÓDIGO", "NOME" and a ruled line to sign on;
// by sector (porSetor) it groups by SETOR with the sector's name and numbers the rows
// from 1 in every sector. RLLabel1: the heading the caller sets.
class TFR_PrintCestaBasica : public QObject {
public:
    TFR_PrintCestaBasica(ClientDataSet *cesta, ClientDataSet *empresa, bool porSetor = false,
                         QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel1;
    report::Group *RLGroup1 = nullptr;   // SETOR (by sector only)

private:
    int m_seq = 0;
};

// The payroll-loan deductions of the month ("CONSIGNADOS DESCONTADOS"), by sector (a new
// page each) and bank, with the bank's, the sector's and the general totals. The model
// "Por Banco" hides RLBand5 (the sector heading).
class TFR_PrintConsigMes : public QObject {
public:
    TFR_PrintConsigMes(ClientDataSet *consig, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel1;
    report::Group *RLGroup1;   // CODSET
    report::Group *RLGroup2;   // BANCO
    report::Band *RLBand5;     // the sector heading
    report::Band *RLBand7;     // the sector's total
};

} // namespace zuzaz
