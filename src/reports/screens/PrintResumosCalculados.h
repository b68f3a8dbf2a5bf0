#pragma once

#include "reports/ResumosCalculados.h"

#include <QObject>

#include <functional>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Group;
class Label;
class Report;
} // namespace report

// Tax withheld by batch: its own Resumo_CDS (MATFUN, NOME, LIQUIDO, IRRF, LOTE, NOMELOTE,
// REMESSA, LOTEREM) grouped by LOTEREM, each group headed by its batch ("Lote...",
// description and remittance) and totalled, and the "TOTAL GERAL". RLLabel22: the month.
class TFR_PrintDescIRLote : public QObject {
public:
    // `descricaoLote` gives a batch's description (read once per group).
    TFR_PrintDescIRLote(ClientDataSet *empresa, std::function<QString(qint64)> descricaoLote,
                        QObject *owner = nullptr);
    void preenche(const std::vector<LinhaIrrfLote> &linhas);
    report::Report *RLReport1;
    report::Label *RLLabel22;
    report::Group *RLGroup1;
    ClientDataSet *Resumo_CDS;
};

// Employees with more than one link in the month (landscape): its own Zuzaz dataset (MATFUN,
// NOME, SETOR, FUNCAO, LIQUIDO, CPF, STATUS); the sector cut to 25 characters, the job's
// name (first 30 characters) and the payment situation in words. WMES: the month MM/YYYY.
class TFR_PrintVinc : public QObject {
public:
    // `nomeCargo` gives a job code's name.
    TFR_PrintVinc(ClientDataSet *empresa, std::function<QString(const QString &)> nomeCargo,
                  QObject *owner = nullptr);
    void preenche(const std::vector<FolhaVinculo> &linhas);
    report::Report *RLReport1;
    report::Label *WMES;
    ClientDataSet *Zuzaz;
};

} // namespace zuzaz
