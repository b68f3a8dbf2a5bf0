#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <functional>
#include <map>

namespace zuzaz {

class ClientDataSet;
class TDMDados;

// The annual summary of a company and base year (RESUMO_ANUAL): one row per
// beneficiary, identified by CPF, with the monthly amounts the DIRF file and the
// income statement read. It is built once from the released payroll history, the
// terminations and the vacation receipts; a year that already has rows is left as
// it is. Every row is saved as soon as it is complete, through the main module's
// CDS_DIRF, which stays open on the year afterwards.
class ResumoAnual {
public:
    struct Opcoes {
        QString ano;             // base year, "2024"
        int empresa = 0;         // company
        int mesPrimeiraParcela = 11;  // month of the first 13th-salary instalment (MESADI)
        int mesSegundaParcela = 12;   // month of the second instalment (PAGDEC)
    };

    explicit ResumoAnual(TDMDados &dados);

    // Shown while the payroll history is read: position and number of rows.
    std::function<void(int posicao, int total)> progresso;

    // Opens the summary of the year (CDS_DIRF, indexed on CPF) and, when it has no
    // row, builds it. True when it was built now, false when the stored rows were kept.
    bool executa(const Opcoes &opcoes);

    // Employee codes of history rows whose employee is not in the company's register
    // or has no CPF (their amounts are left out rather than given to somebody else).
    const QList<int> &semCadastro() const { return m_semCadastro; }

private:
    TDMDados &m_dados;
    Opcoes m_op;
    std::map<int, QString> m_sufixo;
    std::map<int, QString> m_cpf;
    QList<int> m_semCadastro;

    QString sufixo(int mes);
    Currency soma(const QString &sql, const std::vector<QVariant> &params);
    bool posicionaLinha(ClientDataSet &dirf, int matfun);
    void somaCampo(ClientDataSet &dirf, const QString &campo, const Currency &valor);
    void totaliza(ClientDataSet &dirf);
    void salva(ClientDataSet &dirf);
    void passoHistorico(ClientDataSet &dirf);
    void passoRescisoes(ClientDataSet &dirf);
    void passoPlanoSaude(ClientDataSet &dirf);
};

// The month-column families of the summary, in the order of the table.
QStringList familiasResumoAnual();

} // namespace zuzaz

namespace zuzaz {

// Selects for the DIRF file exactly the beneficiaries of the open summary (CDS_DIRF)
// whose RENDTOT is the threshold or more: every row of the year and company is first
// unselected in the database, the summary is reread, then each row at or above the
// threshold gets IMPRIM 0 and is saved at once.
void MarcaAcimaDe(TDMDados &dados, const QString &ano, int empresa, const Currency &limite);

// Switches the current summary row's IMPRIM between 0 and 1 and saves it at once.
void AlternaSelecao(ClientDataSet &dirf);

} // namespace zuzaz
