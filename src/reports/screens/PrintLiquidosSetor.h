#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Group;
class Label;
class Report;
} // namespace report

// The net pay per sector ("RELATÓRIO SINTÉTICO LOTE/SETOR/ALFABETICO "): the bank list of the
// month (TDMRelat.CDS_RelBco) as the caller filtered and ordered it ("CODSET;NOME"), one group
// per sector headed "SETOR" and its name, a line per employee (code, name, admission, job,
// gross, deductions, net), "TOTAIS DESTE SETOR" and "TOTAL GERAL". RLLabel2: the reference.
class TFR_PrinLiqGer : public QObject {
public:
    TFR_PrinLiqGer(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel2;
    report::Group *RLGroup1;   // CODSET

protected:
    // `complementar`: the complementary payment's gross, deductions and net columns.
    TFR_PrinLiqGer(ClientDataSet *lista, ClientDataSet *empresa, bool complementar, const char *nome, QObject *owner);
};

// The same list of the complementary payment (BRUTOCOMP, DESCTOCOMP, LIQUIDOCOMP).
class TFR_PrintLiqGerComp : public TFR_PrinLiqGer {
public:
    TFR_PrintLiqGerComp(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner = nullptr);
};

} // namespace zuzaz
