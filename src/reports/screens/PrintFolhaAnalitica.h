#pragma once

// The analytic payroll sheets: for each employee of TDMRelat.CDS_Zuzaz (in the order and
// under the filter the caller set) a block with his identification, his items in two
// columns, his bases and totals and a signature line; per group a payment box. One layout,
// five members that differ in title, grouping, heading and job text (the table in the .cpp).
#include <QHash>
#include <QObject>
#include <QString>

#include "reports/FolhasPagamento.h"

namespace zuzaz {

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
    };
    TFR_PrintFolhaAnalitica(Modelo modelo, TDMRelat &relat, TDMDados &dados, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *Referencia;  // RLLabel18 / RLLabel2: the caller's reference text
    report::Group *Grupo = nullptr;

    // The registered form name of a member ("TFR_PrintFlSetor").
    static QString nomeTela(Modelo modelo);

private:
    void carregaConsultas();
    Modelo m_modelo;
    TDMRelat &m_relat;
    TDMDados &m_dados;
    QHash<QString, CargoFolha> m_cargos;
    QHash<QString, QString> m_setores;
    QHash<qint64, QString> m_ferias;
};

} // namespace zuzaz
