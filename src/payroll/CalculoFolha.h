#pragma once

#include "payroll/Vinculos.h"
#include "platform/currency/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

// The calculation runs of the month: one employee ("&Calcular Um") or every listed
// employee ("Calcular Todos"), on the list DMDados.CDS_FolMes (the month's headers of the
// session's company) as the calculation screen holds it.
//
// One employee's calculation is one transaction: the removal of his calculated items,
// the formula values and rest-day reflexes of his hand items, the items of the monthly
// calculation with the header totals the database keeps (read back inside the same
// transaction, only his header), the header fields, the job-retention adjustment, or
// the removal of a terminated employee. A write the database refuses, a calendar without
// working days, or any other failure rolls that employee back whole: his items and
// header stay as they were before the run, the reason is shown with his code and name,
// and the run stops there. Employees calculated before stay calculated.
namespace zuzaz {

class ClientDataSet;
class TDMDados;
class TFuncCalc_DM;

// A data error found by the run that stops one employee's calculation (rolled back) with
// a message for the user.
class RecusaCalculo : public std::runtime_error {
public:
    explicit RecusaCalculo(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString())
        , m_mensagem(mensagem)
    {
    }
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// "Calculo deste funcionário já liberado"
QString textoCalculoLiberado();
// What "Calcular Todos" says of the second links of a CPF it left: each to be calculated
// with "Calcular Um" now that the first links are; empty for none.
QString TextoSegundosVinculos(const QStringList &segundosVinculos);
// The run's stop on one employee: "Cálculo interrompido no funcionário " + code + " - "
// + name + ":" + line break + the reason.
QString textoCalculoInterrompido(int matFun, const QString &nome, const QString &motivo);

// The calculation's own mark on the month's header (FOLMES.CALCULADO "S"): written by every
// calculation of the employee, whatever it came to, so the release tells a header calculated
// to nothing from one never calculated. Headers of an older version have it empty.
inline constexpr char ColunaCalculado[] = "CALCULADO";
// Whether the release takes the header as calculated: its mark, or for a header without it
// (one an older version wrote, or never calculated) a salary of the month or an item the
// calculation wrote (TIPO 0).
bool CabecalhoCalculado(const QString &marca, const Currency &salarioMes, bool temItemDoCalculo);

class CalculoFolha {
public:
    CalculoFolha(TDMDados &dados, TFuncCalc_DM &calc);

    // The advance items ("141") of the processing month in the session's company.
    int AdiantamentosDoMes();
    // Turns them into the advance deduction "537" (the session's company only); the
    // number of items changed.
    int ConverteAdiantamento();

    // "&Calcular Um" on the current header of the list. A header that is not being
    // calculated (STATUS not 0) is refused with "Calculo deste funcionário já liberado".
    // True when the employee was calculated (and committed).
    bool CalculaUm();

    struct Resultado {
        int calculados = 0;       // employees calculated and committed
        int liberadosDeixados = 0;  // listed first links left alone: header not at STATUS 0
        bool interrompido = false;  // a refusal stopped the run (its message was shown)
        // "code - name" of the listed second links of a CPF (SEQCPF 2) being calculated
        // (STATUS 0): left to "&Calcular Um", after their first link (TextoSegundosVinculos)
        QStringList segundosVinculos;
    };
    // "Calcular Todos": every listed first link of a CPF (SEQCPF 1) whose header is being
    // calculated, in list order; headers released or awaiting payment are left alone and
    // counted; the second links being calculated are named, not calculated. The list ends unfiltered, reopened and on its first row. progresso (when
    // given) is told after each employee how many of how many were done.
    Resultado CalculaTodos(const std::function<void(int feitos, int total)> &progresso = {});

    // Values the item of DMDados.CDS_RdeMes being edited or inserted from its formula
    // (exactly one FORMULAS row of its code); does nothing otherwise.
    void RecalcFormula();

    // What the last calculation left for the screen.
    Currency salarioBase;     // the base salary stored as SALMES
    BasesVinculos bases;      // the person's links in the month (the "Base IRRF" tab)
    QString ultimaFormula;    // the code RecalcFormula valued last

    // The data the calculation reads, opened for the session's company and month when
    // they are not: the calendar, the parameter row, the system parameters.
    void AbreDadosDoCalculo();

private:
    bool calculaAtual(bool um);
    void passos(bool um, int matFun);
    void reavaliaFormulas();
    void reflexosDSR(int matFun);
    void restaura(int matFun);
    int codigoAfastamento(int matFun);

    TDMDados &m_dados;
    TFuncCalc_DM &m_calc;
    // While "Calcular Todos" runs: the employees with an agreement in the month, read once.
    std::optional<std::set<int>> m_comAcordo;
};

} // namespace zuzaz
