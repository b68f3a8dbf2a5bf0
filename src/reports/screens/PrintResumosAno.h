#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;
class TDMDados;

namespace report {
class Group;
class Label;
class Report;
} // namespace report

// The year's pay items month by month ("Zuzaz de pagamento mensal/anual", landscape): the
// yearly item table (relat::preencheResumoAnual), one group per TIPO with "CÓD", "DESCRIÇÃO",
// "JANEIRO" .. "DEZEMBRO", "13 SALÁRIO", "TOTAL" and the group's "TOTAIS" of the fourteen
// columns. RLLabel18: the caller's reference ("Resumo Remunerações/Descontos - " + year).
class TFR_PrintResAno : public QObject {
public:
    TFR_PrintResAno(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel18;
    report::Group *RLGroup1;   // TIPO
};

// The year's payroll per month and funding account ("RESUMO DE PAGAMENTO POR RECURSO"):
// TDMRelat.ResRecurso_CDS ordered "MES;CONTA", one group per month headed by its name, one line
// per debit account (employees, gross, deductions, net) and the month's "TOTAIS". AnoRef: the
// caller's reference.
class TFR_PrintResRecurso : public QObject {
public:
    TFR_PrintResRecurso(ClientDataSet *contas, ClientDataSet *empresa, TDMDados *dados, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *AnoRef;
    report::Group *RLGroup1;   // MES
};

} // namespace zuzaz
