#pragma once

// The analytic payroll sheets: for each employee of TDMRelat.CDS_Zuzaz (in the order and
// under the filter the caller set) a block with his identification, his items in two
// columns, his bases and totals and a signature line; per group a payment box. One layout,
// members that differ in title, grouping, heading, job text, the payroll they read (the
// month's payroll or its complementary payment) and the footer (the table in the .cpp).
#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

#include "reports/FolhasPagamento.h"

namespace zuzaz {

class ClientDataSet;
class CalculoAberto;
class TDMDados;
class TDMRelat;

namespace report {
class Band;
class Group;
class Label;
class Report;
} // namespace report

class TFR_PrintFolhaAnalitica : public QObject {
public:
    enum class Modelo {
        PrinFlAnalitica,   // "1.01.1 - Alfa Geral": alphabetical, one block per employee
        PrintFlSetor,      // "1.01.3 - Alfa Setor": by sector, new page after each
        PrintFolContrato,  // "1.01.6 - Alfa Contrato": by contract type, new page after each
        PrintFlContrato,   // "1.99.13 - Analitica Tipo Contrato": by contract type, new page before each
        PrintFolRecurso,   // "1.01.5 - Alfa Recurso": by the sector's debit account, new page before each
        // The complementary payment (kind 9 items, the header's ...COMP columns):
        PritFlCompAlfa,          // "Zuzaz Alfa Geral": TDMRelat.CDS_ZuzazComp as the caller filtered it
        PrintFolRecursoComp,     // "Zuzaz Lote": its own chains (abreLote), the debit account on every page
        PrintFlCompSetor,        // one employee: the rows of TDMRelat.CDS_Zuzaz (the caller filters it to
                                 // him), his complementary items, the footer less his FOLCOMP payment
        // The open calculation (a month's or a 13th-salary run's headers, Previa), alphabetical,
        // with the general summary at the end:
        PrintPreviaAlfa,         // "ZUZAZ DE PAGAMENTO ANALÍTICA ALFABÉTICA" of the open calculation
    };
    TFR_PrintFolhaAnalitica(Modelo modelo, TDMRelat &relat, TDMDados &dados, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *Referencia;  // RLLabel18 / RLLabel2: the caller's reference text
    report::Group *Grupo = nullptr;

    // The registered form name of a member ("TFR_PrintFlSetor").
    static QString nomeTela(Modelo modelo);

    // PrintFolRecursoComp: the month's complementary payroll of the company (sectors marked in
    // the register) ordered by name, with its items; with soLote only the batch and remittance
    // given; the payment box sums the same payments (Soma_CDS).
    void abreLote(const QString &mesAno, int empresa, int tabela, bool soLote, qint64 lote, const QString &remessa);
    ClientDataSet *Zuzaz_CDS = nullptr, *RDEGeral_CDS = nullptr, *Soma_CDS = nullptr;

    // PrintPreviaAlfa: the headers and items it prints (the caller opens them: Previa->abre).
    CalculoAberto *Previa = nullptr;

    // PrintFlCompSetor: the payment date of the FOLCOMP rows its footer takes off.
    void setDataPagamento(const QDate &data) { m_pagamento = data; }

private:
    void carregaConsultas();
    ClientDataSet *m_folha = nullptr, *m_itens = nullptr;
    QDate m_pagamento;
    QHash<qint64, ValoresFolha> m_complementos;
    Modelo m_modelo;
    TDMRelat &m_relat;
    TDMDados &m_dados;
    QHash<QString, CargoFolha> m_cargos;
    QHash<QString, QString> m_setores;
    QHash<qint64, QString> m_ferias;
};

} // namespace zuzaz
