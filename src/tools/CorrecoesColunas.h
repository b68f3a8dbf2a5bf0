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
    PeriodoHistorico,   // "Atz Periodo Zuzaz": one employee's history period, salary and gross
    DependentesEmpresa, // "Atz Dep SF Por Empresa": DEPENDENTES.EMP of dependants left without their company
    FuncaoDecimo,       // "Atz Setor em FOLMES": FOLGERAL.FUNCAO of a year's 13th-salary months
    ContaContabil,      // "Atz Código Contabil": RDERES / RDEGERAL CTA_CONTABIL from the catalogue
    ItensRescisao,      // "Atz Itens Rescisão": RDERES month and earning/deduction from the termination
    RescisaoFuncionario,// "Ajust Rescisoes/Funcionarios": FUNCIONARIOS CODAFT / DESLIG from the termination
    MediaPara,          // "Atz Média Para": MEDIAS period from the termination
    QtdExtrasFerias,    // "Gravar Qtd Extras RDEFER": overtime hours of vacation items from the history
    SalarioBaseFerias,  // "Atz Sal Base Ferias": RECFER.SALMES of the receipts of a month
    InicioAquisitivo,   // "Férias Ini Aqu": first receipt's acquisition at the admission
    Provisoes,          // "Atz Provisões": FOLGERAL provisions from the FGTS base and the company's rates
    BrutoDezembro,      // "Bruto": one employee's December totals from its items
    Emprestimos,        // "Ajustar Emprest": history items tied to their loan, instalments counted
    NomesAnonimos,      // "Abrir Cad Func": active employees' names replaced by their number
    SindicatoHistorico, // "Por Sind Cadastro": the union of who paid a union item in a year
    SindicatoFixos,     // "Tirar C Sindical": the union of who has a fixed union item
};

// What a fix needs typed on the console besides the session company.
enum PedeCorrecao : unsigned {
    PedeNada = 0,
    PedeFuncionario = 1,  // an employee of the company
    PedeAno = 2,          // a year
    PedeMes = 4,          // a month (MMYYYY)
    PedeCodigo = 8,       // a pay item code
    PedeCnpj = 16,        // a union's CNPJ (SINDICATOS)
};

// The console's boxes read by the fixes that need them.
struct ConstantesCorrecao {
    QString mesAno;       // MMYYYY: the month in calculation, or the month typed
    int tabSalarios = 0;  // the company's salary table
    int funcionario = 0;  // "Tirar C Sindical": only employees above this code (0: all)
    int ano = 0;
    QString codigo;
    QString cnpj;
};

struct DescricaoCorrecao {
    CorrecaoColuna correcao;
    const char *botao;    // the console's button
    const char *legenda;  // its caption
    unsigned pede = PedeNada;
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
// The same with every box: a fix that needs an employee, a year or a month refuses
// (RecusaLancamento) one missing or not in the company, and writes nothing.
// "Atz Provisões" refuses, naming the employee and month, a header whose provision
// would not fit the column, and a company whose FGTS fine divisor is zero.
ResultadoCorrecao CorrigeColuna(db::Connection &con, CorrecaoColuna correcao, int empresa, const ConstantesCorrecao &k,
                                const PerguntaPasse &pergunta);

} // namespace zuzaz
