#pragma once

// The registry report centre's forms over rows it computes itself: the operating cost by
// sector with the employer's charges, the head count by contract type and secretariat, and
// the work-card salary labels. Each form holds its own in-memory dataset, filled by
// preenche().
#include "reports/CadastroRelatorios.h"

#include <QObject>

#include <functional>

namespace zuzaz {

class ClientDataSet;

namespace report {
class DetailGrid;
class Group;
class Label;
class Report;
} // namespace report

// "RELATÓRIO DE CUSTO OPERACIONAL POR UNIDADE": one line per sector grouped by secretariat
// (heading code + " - " + name), with the secretariat's and the general totals of the lines
// printed. A4 landscape.
class TFR_PrintCustoOpe : public QObject {
public:
    // `nomeSecretaria` gives a secretariat code's heading.
    TFR_PrintCustoOpe(ClientDataSet *empresa, std::function<QString(const QString &)> cabecalhoSecretaria,
                      QObject *owner = nullptr);
    void preenche(const std::vector<relat::LinhaCustoOperacional> &linhas);
    report::Report *RLReport1;
    report::Group *RLGroup1;   // CODSEC
    ClientDataSet *Resumo_CDS;
};

// "RESUMO POR TIPO DE CONTRATO": the count of each contract type, the total, and the count
// of each contract type per secretariat.
class TFR_PrintTipoContR : public QObject {
public:
    TFR_PrintTipoContR(ClientDataSet *empresa, QObject *owner = nullptr);
    void preenche(const std::vector<relat::LinhaResumoTipo> &linhas);
    report::Report *RLReport1;
    ClientDataSet *Relat_CDS;
};

// The salary labels glued into the work cards: two framed labels side by side per row on
// A4 portrait, each with the employer (current row of `empresa`), the job, the admission,
// the register number and the salary, fixed pay and total.
class TFR_EtqCTPS : public QObject {
public:
    TFR_EtqCTPS(ClientDataSet *empresa, QObject *owner = nullptr);
    void preenche(const QList<relat::EtiquetaCarteira> &etiquetas);
    report::Report *RLReport1;
    report::DetailGrid *RLDetailGrid1;
    ClientDataSet *CTPS_CDS;
};

// "RELAÇÃO DE SERVIDORES NOMEADOS": each appointee on two lines (job over sector, in the
// register and in the appointment) with the month's values, and "TOTAIS" of the three
// values. A4 landscape; VLMES names the month the values come from.
class TFR_PrintNomeados : public QObject {
public:
    TFR_PrintNomeados(ClientDataSet *empresa, QObject *owner = nullptr);
    void preenche(const std::vector<relat::Nomeado> &nomeados, const QString &mesAno);
    report::Report *RLReport1;
    report::Label *VLMES = nullptr;  // "VALORES BASEADOS NO MÊS - MM/AAAA"
    ClientDataSet *FuncNomeia_CDS;
};

} // namespace zuzaz
