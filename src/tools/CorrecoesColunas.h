#pragma once

#include "tools/ReconstrucoesRotinas.h"

#include <QList>
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// The column fixes of the console's "Diversas" tab: each recomputes or copies one column
// (or a few related ones) of the session company's rows from where they come from. Like
// the other passes: the rows that would change are counted first, the question names
// the table, the company and that count, and the change is one transaction; a rerun
// finds nothing to change.

enum class CorrecaoColuna {
    SalarioFamilia,     // "Atz. Sal. Familia": FUNCIONARIOS.DEPIR / DEPSF by the dependants
    Cbo,                // "Atz CBO": FUNCIONARIOS.CBOSEFIP by the job of the salary table
    FuncaoVazia,        // "Atz Contrato, Função e setor": FOLGERAL.FUNCAO where empty
    FuncaoHistorico,    // "Por Setor em RDEMES": FOLGERAL.FUNCAO of every month
    ContratoHistorico,  // "Por Tipo Cont Zuzaz": FOLGERAL.CODCON of every month
    SetorItensMes,      // "Compara Folmes/Folgeral": RDEMES.CODSET by its header, month in calculation
    SincronizaHistorico,// "Sincronizar FolGeral/RdeGeral": FOLGERAL NOME, CODSET when empty, DATINI/DATFIM
    VencimentoFerias,   // "Atz Vencto de Férias": the only receipt's acquisition and the due date
};

struct DescricaoCorrecao {
    CorrecaoColuna correcao;
    const char *botao;    // the console's button
    const char *legenda;  // its caption
};
// Every fix in the order of the tab.
const QList<DescricaoCorrecao> &CorrecoesColunas();

// The fix on the company; mesAno (MMYYYY, the month in calculation) and tabSalarios
// (the company's salary table) where the fix reads them. "Atz Vencto de Férias" leaves
// out the employees with more than one receipt and names them in the result's message
// (aviso).
struct ResultadoCorrecao {
    ResultadoLancamento linhas;
    QString aviso;
};
ResultadoCorrecao CorrigeColuna(db::Connection &con, CorrecaoColuna correcao, int empresa, const QString &mesAno,
                                int tabSalarios, const PerguntaPasse &pergunta);

} // namespace zuzaz
