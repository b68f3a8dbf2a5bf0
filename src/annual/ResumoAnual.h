#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace zuzaz {

class ClientDataSet;
class TDMDados;

// The annual summary of a company and base year (RESUMO_ANUAL): one row per
// beneficiary, identified by CPF, with the monthly amounts the DIRF file and the
// income statement read. It is built once from the released payroll history, the
// terminations and the vacation receipts; a year that already has rows is left as
// it is. The year is read a few times whole (history, items grouped by employee and
// month, terminations), the rows are reckoned in memory and each beneficiary's row is
// then written in a transaction of its own; the main module's CDS_DIRF stays open on
// the year afterwards.
class ResumoAnual {
public:
    struct Opcoes {
        QString ano;             // base year, "2024"
        int empresa = 0;         // company
        int mesPrimeiraParcela = 11;  // month of the first 13th-salary instalment (MESADI)
        int mesSegundaParcela = 12;   // month of the second instalment (PAGDEC)
    };

    explicit ResumoAnual(TDMDados &dados);

    // Shown while the payroll history is reckoned (position and number of history rows),
    // then while the rows are written (position and number of beneficiaries).
    std::function<void(int posicao, int total)> progresso;

    // Opens the summary of the year (CDS_DIRF, indexed on CPF) and, when it has no
    // row, builds it. True when it was built now, false when the stored rows were kept.
    // A row the database refuses stops the build with RecusaResumoAnual, which names the
    // employee; the beneficiaries written before it stay.
    bool executa(const Opcoes &opcoes);

    // Employee codes of history rows whose employee is not in the company's register
    // or has no CPF (their amounts are left out rather than given to somebody else).
    const QList<int> &semCadastro() const { return m_semCadastro; }

private:
    struct Linha;
    TDMDados &m_dados;
    Opcoes m_op;
    std::map<int, QString> m_sufixo;
    std::map<int, QString> m_cpf;
    std::map<int, QString> m_nome;
    std::map<QString, int> m_colunaPorNome;
    std::map<std::pair<int, int>, int> m_coluna;
    QList<int> m_semCadastro;

    QString sufixo(int mes);
    int coluna(int familia, int mes);
    Linha *linha(std::map<QString, Linha> &linhas, std::vector<Linha *> &ordem, int matfun);
    void totaliza(Linha &l);
    void comoGravado(Linha &l, int mes);
    void grava(const std::vector<Linha *> &ordem);
};

// A beneficiary's row refused by the database: the message names the employee and says
// why, in the user's words.
class RecusaResumoAnual : public std::runtime_error {
public:
    explicit RecusaResumoAnual(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString())
        , m_mensagem(mensagem)
    {
    }
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The month-column families of the summary, in the order of the table.
QStringList familiasResumoAnual();

} // namespace zuzaz

namespace zuzaz {

// Selects for the DIRF file exactly the beneficiaries of the year and company whose
// RENDTOT is the threshold or more (IMPRIM 0), every other one unselected, in one
// transaction; the summary (CDS_DIRF) is then reread on its first row.
void MarcaAcimaDe(TDMDados &dados, const QString &ano, int empresa, const Currency &limite);

// Switches the current summary row's IMPRIM between 0 and 1 and saves it at once.
void AlternaSelecao(ClientDataSet &dirf);

} // namespace zuzaz
