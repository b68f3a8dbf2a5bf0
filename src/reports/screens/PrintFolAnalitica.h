#pragma once

// The analytic payroll sheets with charges: every employee of TDMRelat.CDS_Zuzaz with all
// his items in earnings and deductions columns, his bases and net, and at the end the
// social-security guide computed from the company's rates (payroll, terminations and
// self-employed pay of the month) and the FGTS to collect. Two members:
//   TFR_PrintFolAnalitica "ZUZAZ DE PAGAMENTO ANALÍTICA ALFABÉTICA" ("1.01.2 - Alfa Geral II")
//   TFR_PrintFolAnalSetor "ZUZAZ DE PAGAMENTO ANALÍTICA POR SETOR" ("1.01.4 - Alfa Setor II"),
//   one group per sector with its totals, a new page after each.
// and the conference sheet of the open calculation (a month's or a 13th-salary run's headers):
//   TFR_PrintFlConf "ZUZAZ DE PAGAMENTO ANALÍTICA ALFABÉTICA" ("Zuzaz Alfa Mod II"), the same
//   employee blocks with a signature line, without the contract line and the GPS table.
#include "platform/currency/Currency.h"
#include "reports/FolhasPagamento.h"
#include "reports/ResumoGeral.h"

#include <QHash>
#include <QObject>
#include <QString>

namespace zuzaz {

class ClientDataSet;
class CalculoAberto;
class TDMDados;
class TDMRelat;

namespace report {
class Band;
class Label;
class Report;
} // namespace report

class TFR_PrintFolAnalitica : public QObject {
public:
    // porSetor: the sector member. nocivos: the month's RAT for harmful agents.
    TFR_PrintFolAnalitica(bool porSetor, TDMRelat &relat, TDMDados &dados, const Currency &nocivos,
                          QObject *owner = nullptr);
    // The conference sheet: its rows are Previa's (the caller opens them: Previa->abre).
    TFR_PrintFolAnalitica(TDMDados &dados, QObject *owner = nullptr);

    report::Report *RLReport1;
    CalculoAberto *Previa = nullptr;
    report::Label *RLLabel2;    // the caller's reference text
    const TotaisGps &totais() const { return m_totais; }

private:
    TFR_PrintFolAnalitica(bool porSetor, TDMRelat *relat, TDMDados &dados, const Currency &nocivos, QObject *owner);
    void carregaConsultas();
    bool m_porSetor;
    bool m_conferencia;
    ClientDataSet *m_folha = nullptr, *m_itens = nullptr;
    TDMDados &m_dados;
    Currency m_nocivos;
    TotaisGps m_totais;
    report::Band *m_gps = nullptr;
    QHash<QString, CargoFolha> m_cargos;
    QHash<qint64, int> m_recibos;
    QHash<qint64, QString> m_ocorrencias;
};

} // namespace zuzaz
