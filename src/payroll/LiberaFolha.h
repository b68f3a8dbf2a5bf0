#pragma once

#include <QString>

// The release of calculated employee months into the payroll history ("Liberar Um",
// "Liberar Todos"), its undoing ("&Recalcular") and the comparison with the month before
// that a release makes when payments need authorisation (system parameter AUT_PAG "S").
//
// One employee's release is one transaction: the comparison rows and the header's
// waiting status, the history header (FOLGERAL) with its lot and provisions, every
// history item (RDEGERAL) and the header's STATUS 2. A refusal rolls that employee back,
// names him, and stops a "Liberar Todos"; employees released before stay released.
//
// The employee's writes are held and travel together with his commit. "Liberar Todos"
// reads the headers, registry rows and items of a block of employees at a time (one query
// each) and the company's row and its paid lots once per block: an employee then costs
// the start of his transaction, his writes and his commit.
namespace zuzaz {

class TDMDados;
class TFuncCalc_DM;

// "Situação do Lote - " + lot (three digits) + " Não permite incluir novo funcionário " +
// CR + "por isso - " + name + " Será incluso no lote 99"
QString textoLotePago(int lote, const QString &nome);

class LiberacaoFolha {
public:
    LiberacaoFolha(TDMDados &dados, TFuncCalc_DM &calc);

    // "Liberar Um" on the current header of DMDados.CDS_FolMes: refused when released
    // ("Calculos deste funcionário já foi liberado") or with a negative net ("Líquido
    // negativo"); asks "Quer realmente Liberar este funcionário". True when released.
    bool LiberaUm();
    // "Liberar Todos": after "Quer realmente Liberar Todos os funcionários", every row of
    // the list (its filter kept) being calculated (STATUS below 2) with a net not below 0,
    // once each; a header never calculated, and one whose INSS and IRRF wait for another
    // link of the person (FOLMES.IMPOSTOS_PENDENTES), are left and named at the end. Returns
    // how many were released.
    int LiberaTodos();
    // "&Recalcular" on the current header: the history copy is removed and the header is
    // back to STATUS 0. Refused when the history row was sent to the bank or paid
    // (FOLGERAL.STATUS 8 or 9), and for a header awaiting authorisation unless the user
    // is of level 2 or above. True when done.
    bool Recalcular();

    // The copy of the current header and of the employee's items of the header's month
    // (every kind but the complementary payroll) into the history. False without writing
    // when the header is released (STATUS 2). Runs inside the caller's transaction when
    // one is open. The company's FGTS fine divisor (DIV_MULTAFGTS) 0, and a header never
    // calculated (no calculated item, SALMES 0), or whose INSS and IRRF wait for another link
    // of the person (FOLMES.IMPOSTOS_PENDENTES "S": the refusal names the other links and
    // what to calculate), are refused with a message (RecusaCalculo) before anything is
    // written.
    bool TransfereHistorico(int matFun);
    // The comparison of the current header with the employee's previous month
    // (MesAnterior): FLCOMP and RDCOMP rows and the header's STATUS 3 when the gross and
    // the automatic-payment earnings changed.
    void ComparaZuzaz();

private:
    struct Execucao;

    bool liberaAtual(bool autPag);
    // TransfereHistorico with the header read again first or not (when nothing was written
    // since the list's row was read).
    bool transfere(int matFun, bool releCabecalho);
    bool autorizacaoPagamento();

    TDMDados &m_dados;
    TFuncCalc_DM &m_calc;
    // What "Liberar Todos" reads once per block of employees (the company's row, the paid
    // lots); null outside it.
    Execucao *m_execucao = nullptr;
};

} // namespace zuzaz
