#pragma once

// The synthetic payroll sheet of the audit court's personnel system, "ZUZAZ DE PAGAMENTO
// SINTÉTICA ALFABÉTICA" ("1.09 - Zuzaz SIGA"): one line per employee of TDMRelat.CDS_Zuzaz
// (in the caller's order "CODSEC;CODSET;NOME" and under its filter) with his job and sector,
// gross, deductions and net; totals per sector and per secretariat. Landscape.
#include "reports/FolhasPagamento.h"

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

class TFR_PrintFLSIGA : public QObject {
public:
    TFR_PrintFLSIGA(TDMRelat &relat, TDMDados &dados, QObject *owner = nullptr);

    report::Report *RLReport1;
    // The reference: the caller's text, replaced at printing by the month and batch of the
    // first row ("Referente ao Mês..: MM/YYYY Lote - N").
    report::Label *RLLabel2;
    report::Group *Secretaria, *Setor;

private:
    void carregaConsultas();
    TDMRelat &m_relat;
    TDMDados &m_dados;
    QHash<QString, CargoFolha> m_cargos;
    QHash<QString, QString> m_setores, m_secretarias;
};

} // namespace zuzaz
