#pragma once

#include <QString>
#include <optional>

// The employee's month as the calculation screen shows it: his pay items of the month,
// the situation (vacation or leave) and which of the screen's actions apply.
namespace zuzaz {

class TDMDados;

struct SituacaoMes {
    bool grupoCalcular = false;  // group " Para Calcular" (GroupBox2)
    bool painelItens = false;    // item-entry panel (PainelBotoes)
    bool excluir = false;        // "Excluir" (BTExc)
    bool recalcular = false;     // "&Recalcular" (BTRecalc)
    QString situacao;            // Label50: "000-Normal", "021-Férias" or the leave's code and text
    QString periodo;             // Label51: the period of the vacation or leave
    bool destaque = false;       // the labels in red (vacation or leave) or in the window-text colour
};

// Reads the month view of the current payroll header (DMDados.CDS_FolMes): reopens
// CDS_RdeMes on the header's items of every kind but the complementary payroll (9),
// ordered by code and left on the first; CDS_Ferias on the employee's vacation receipts
// of the processing month; CDS_Ocorrencias on his open occurrences above 100. A released
// header (STATUS 2) only offers recalculation, which a level-2 user is always offered.
// Exactly one receipt shows "021-Férias"; exactly one occurrence shows its code and
// description instead. Nothing when the header list is empty (only the group is hidden).
std::optional<SituacaoMes> MostraSituacao(TDMDados &dados);

// The statement MostraSituacao opens CDS_RdeMes with (parameters WMATFUN, WMES, WEMP).
QString TextoItensSituacao();

} // namespace zuzaz
