#pragma once

// What the registry report centre computes over the employee register before printing:
// the operating cost of each sector with the employer's charges, the head count by
// contract type and by secretariat, the work-card salary labels and the salary refresh
// of the listed employees. Plain rows; each reader takes one query in the company.
#include "platform/currency/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zuzaz::db {
class Connection;
}

namespace zuzaz::relat {

// --- operating cost per sector ---------------------------------------------------------------

// The company's rates (percentages) the cost applies to the employees' total pay.
struct TaxasCusto {
    Currency incEmpresa;   // employer's INSS (EMPRESA.INCEMPRESA)
    Currency terceiros;    // third parties (TERCEIROS)
    Currency ratAjustado;  // ALQ_RATAJUST
    Currency fap;          // ALQFAP
    Currency rat;          // ALQRAT
    Currency pis;          // PIS on the payroll (PERC_PIS)
};

// One active employee of the register as the cost reads him.
struct FuncionarioCusto {
    QString setor;         // the 9-character sector code
    QString nomeSetor;
    QString categoria;     // CODCAT
    Currency salTotal;     // SALTOTAL
    Currency perFgts;      // PERFGTS, the employee's FGTS rate
};

// One sector's line. Every amount is rounded to the cent, so that the secretariat and the
// general totals (sums of the lines) add up to what is printed.
struct LinhaCustoOperacional {
    QString codSec;        // first three characters of the sector
    QString codigo;
    QString nomeSetor;
    int qtd = 0;           // every employee of the sector
    Currency bruto;        // the sum of their SALTOTAL
    Currency fgts, gps, pis, provisao;
    Currency total;        // bruto + gps + fgts + provisao (PIS is not part of it)
};

// The lines by secretariat and sector code. Employees of category "11" count in "NR FUNC",
// "VL. BRUTO" and the line's total but bear no charge: FGTS, GPS (employer's INSS, third
// parties, RAT, adjusted RAT and FAP), PIS and the provision are taken on the others only.
// FGTS at each employee's own rate; provision (vacation and 13th salary) = base / 12 x 2.
std::vector<LinhaCustoOperacional> CustoOperacional(const std::vector<FuncionarioCusto> &funcionarios,
                                                    const TaxasCusto &taxas);

// The company's active employees (CODAFT 0) with their sector, and its rates.
std::vector<FuncionarioCusto> FuncionariosCusto(db::Connection &con, int empresa);
TaxasCusto TaxasCustoEmpresa(db::Connection &con, int empresa);

// --- head count by contract type ----------------------------------------------------------------

// The active employees (CODAFT 0) of the company whose sector (SETORES.IMPRIM) and contract
// type (TIPOCONTRATO.IMPRIM) are selected, counted per contract description (by description).
struct ContagemTipo {
    QString descricao;
    int qtd = 0;
};
std::vector<ContagemTipo> ContagemPorTipoContrato(db::Connection &con, int empresa);

// The same employees per contract description and secretariat (code and name), ordered by
// contract description and secretariat code.
struct ContagemSecretaria {
    QString descricao;
    QString codSec;
    QString nomeSec;
    int qtd = 0;
};
std::vector<ContagemSecretaria> ContagemPorSecretaria(db::Connection &con, int empresa);

// The rows of "RESUMO POR TIPO DE CONTRATO": one per contract type (its description under
// NOMESETOR), "TOTAL", "RESUMO POR SECRETARIA" with the same total, then one per contract
// type and secretariat.
struct LinhaResumoTipo {
    QString codigo;
    QString descricao;
    QString nomeSetor;
    int quant = 0;
};
std::vector<LinhaResumoTipo> ResumoTipoContrato(const std::vector<ContagemTipo> &porTipo,
                                                const std::vector<ContagemSecretaria> &porSecretaria);

// --- work-card labels ---------------------------------------------------------------------------

struct EtiquetaCarteira {
    int codigo = 0;
    QString nome;
    QString cargo;         // the job code
    QString nomeCargo;     // its name in the company's salary table; empty when it has none
    QString cidade;
    QString endereco;      // ENDERECO + " - " + NUMERO
    QDate admissao;
    Currency salario, fixos, salTotal;
};
// The employee's label; false when the company has no such employee.
bool EtiquetaDoFuncionario(db::Connection &con, int empresa, int tabela, int codigo, EtiquetaCarteira &etiqueta);

// --- appointees ----------------------------------------------------------------------------------

// "Nomeados": the company's appointments (FUNCIONARIOS_NOMEIA) that start on or after `de` and
// end on or before `ate` (or have no end), the active ones only unless `todos`, each with the
// employee's current job and sector and those of the appointment (names in the salary table
// `tabela`), and the month's released pay: VALNOMEIA the earnings (VALREM) of the items that
// are among his fixed items with DESVIO 0, VALATUAL the rest of his earnings, DIFERENCA their
// sum. In the order of the names.
struct Nomeado {
    int matfun = 0;
    QString nome;
    QString funAtual, setAtual, funNomeia, setNomeia;
    Currency valAtual, valNomeia, diferenca;
};
std::vector<Nomeado> Nomeados(db::Connection &con, int empresa, int tabela, const QDate &de, const QDate &ate,
                              bool todos, const QString &mesAno);

// --- salary refresh -----------------------------------------------------------------------------

// "Atz Salários" over the listed employees of the company, in one transaction: for each one
// of salary kind 1 SALARIO := his job's salary at his level in the salary table; every one's
// fixed items are valued for 30 days on that salary (SalarioNivelFixos' rules) and
// FIXOS := their earnings, SALTOTAL := SALARIO + FIXOS. An employee without a level (null,
// outside 1 to 12) or whose job has no salary at his level is left as he is and named in
// semSalario. Any failure undoes the whole refresh.
struct ResultadoAtualizacao {
    int atualizados = 0;
    QStringList semSalario;   // "code - name"
};
ResultadoAtualizacao AtualizaSalarios(db::Connection &con, int empresa, int tabela, const QList<int> &codigos,
                                      const Currency &salarioMinimo,
                                      const std::function<void(int feitos)> &progresso = {});
// The question asked before: what changes, where and how many rows.
QString PerguntaAtualizaSalarios(const QString &nomeEmpresa, int empresa, int quantos);

} // namespace zuzaz::relat
