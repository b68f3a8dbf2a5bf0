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

// The employer charges per sector ("Relatório Sintético Ecargos Por Setor "): its own
// Resumo_CDS (CODSEC, CODSET, NOMESETOR, INSSEMP, TERCEIROS, TOTINSS, FGTS, TOTAL) grouped by
// secretariat (its name read once per group), "TOTAL DA SECRETARIA" and "TOTAL  GERAL".
// RLLabel2: the month.
class TFR_PrintResEncargos : public QObject {
public:
    // `nomeSecretaria` gives a secretariat code's name.
    TFR_PrintResEncargos(ClientDataSet *empresa, std::function<QString(const QString &)> nomeSecretaria,
                         QObject *owner = nullptr);
    void preenche(const std::vector<LinhaResumoEncargos> &linhas);
    report::Report *RLReport1;
    report::Label *RLLabel2;
    report::Group *RLGroup1;
    ClientDataSet *Resumo_CDS;
};

} // namespace zuzaz

namespace zuzaz {

namespace db {
class Connection;
}

// Deductions of one pay item in favour of one union (the report centre's union tab):
// its own ClientDataSet1 over the month's items of the company's employees of the union
// (parameters wmes, wcnpj, wcod and the company wemp), ordered by name, with the "TOTAL".
// RLLabel1: the caller's "Relatório..: " line; CNPJ and NOME: the union's.
class TFR_PrintDescSind : public QObject {
public:
    TFR_PrintDescSind(db::Connection *connection, ClientDataSet *empresa, QObject *owner = nullptr);
    // Re-opens the chain for the month, the union's CNPJ and the item, in the session's company.
    void abre(const QString &mes, const QString &cnpj, const QString &codRde);
    report::Report *RLReport1;
    report::Label *RLLabel1;
    report::Label *CNPJ;
    report::Label *NOME;
    ClientDataSet *ClientDataSet1;
};

} // namespace zuzaz
