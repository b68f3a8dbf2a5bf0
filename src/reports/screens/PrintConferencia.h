#pragma once

// The conference printouts the calculation screen fills before a release, each over a
// list the screen built (in memory):
// - TFR_PlanPrevia "PLANILHA DE CONFERÊNCIA POR LOTE" (landscape): one line per header by
//   lot (MATFUN, NOME, DIAS, SALMES, SALARIO, SALFAM, OUTPAG, BRUTO, INSS, IRRF, OUTDES,
//   DESCTO, LIQUIDO, LOTE), "TOTAIS DO LOTE" and "TOTAIS GERAL";
// - TFR_PrintResPrevia, the month's earnings and deductions by code (CODRDE, DESCRICAO,
//   VLREM, VLDES) with "TOTAIS" and "LÍQUIDO";
// - TFR_PrintConfRDE "REMUNERAÇÃO OU DESCONTOS INFORMADOS/CALCULADOS": the employees with
//   one code (MATFUN, NOME, VALOR, CODRDE, DESCRICAO), "TOTAL DESTE CÓDIGO".
// The caller sets the reference label and previews.
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Label;
class Report;
} // namespace report
class TDMDados;

// Which of the three.
enum class FormaConferencia { PlanPrevia, ResPrevia, ConfRDE };

class TFR_PrintConferencia : public QObject {
public:
    // lista: the screen's list; empresa: the company row (logo and name), may be null.
    TFR_PrintConferencia(FormaConferencia forma, ClientDataSet *lista, ClientDataSet *empresa,
                         QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *Referencia;  // RLLabel17 (by lot) or RLLabel2

    // The lots' descriptions the group headings print (PlanPrevia), read by the caller once.
    void setDescricoesLotes(const QHash<int, QString> &d) { m_lotes = d; }

private:
    QHash<int, QString> m_lotes;
};

// Makes the form of that name ("TFR_PlanPrevia", "TFR_PrintResPrevia", "TFR_PrintConfRDE",
// the comparison forms of PrintComparacoes.h and PrintComparaAnual.h, "TFR_PrintPrevia",
// "TFR_PrintFlSinterica") over
// the arguments its caller gives by name ("Lista", "Itens", "ResRdeSet", "Totais",
// "Referencia", "Resumo"; the annual sheet's "Mes1", "Mes2" and "Contratos"), sets its labels and hands its report to `saida` (the registered actions
// preview it), then frees it. False for a name it does not make.
bool imprimeFormConferencia(TDMDados &dados, const QString &nome, const QVariantMap &args,
                            const std::function<void(report::Report &)> &saida);
// Registers those names as actions that preview the form.
void registraFormsConferencia();

} // namespace zuzaz
