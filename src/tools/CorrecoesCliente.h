#pragma once

#include "tools/CorrecoesColunas.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zuzaz {

class TDMDados;
namespace db {
class Connection;
}

// The console's column fixes whose values come from the clerk (a table of years, union
// numbers and item codes), from the employee's own save rule or from another database.
// As the other fixes: on the session company, counted first, the question names the
// table, the company and the rows, one transaction, a rerun finds nothing to change;
// anything the values name that this database lacks refuses the fix with nothing written.
// Rows a fix leaves alone on purpose are named in the result's aviso.

// "Atz Campo Salario]": each active employee of the company (CODAFT 0 or above 100) goes
// through the employee save rule (regraFuncionarioAntesGravar: the level salary, the fixed
// items for 30 days, their total; the INSS withheld elsewhere cleared below occurrence
// "05") and the columns the rule changed are written. DMDados.CDS_Funcionarios is reopened
// on the company and walked. A salary-type-1 employee without a level, or whose level
// salary would be zero (a job or level missing from the salary table), is left as he is.
ResultadoCorrecao RegravaFuncionarios(TDMDados &dados, int empresa, const PerguntaPasse &pergunta);

// "Atz Salarios": each employee of the company with TIPO_SALARIO 1 gets SALARIO and
// ES2200_156 := the level salary (TDMDados::SalarioNivel), FIXOS := his fixed items for
// 30 days (SalarioNivelFixos, which values RDEFIXAS) and SALTOTAL := SALARIO + FIXOS.
// Employees without a level or with a zero level salary are left and named.
ResultadoCorrecao AtualizaSalariosNivel(TDMDados &dados, int empresa, const PerguntaPasse &pergunta);

// "Ajustar Niv": one row of the clerk's table. An admission year whose employees get
// DATALT := the admission's day and month in the target year; with a split, those
// admitted before 31 July get alvoAntes, after it alvo, and on it nothing changes.
struct AnoNivel {
    int admissao = 0;
    int alvo = 0;
    int alvoAntes = 0;  // 0: no split
};
// Reads the typed rows (admission year, target year, target before 31 July, the last
// optional); blank rows are skipped. A row with a missing or impossible year or an
// admission year given twice is refused naming the row (RecusaLancamento).
QList<AnoNivel> LeTabelaNiveis(const QList<QStringList> &linhas);
// The company's employees with CODCON 3 by that table.
ResultadoCorrecao AjustaNiveis(db::Connection &con, int empresa, const QList<AnoNivel> &tabela, const PerguntaPasse &pergunta);

// "dEDUZ pAR DEC": the company's December 13th headers ("13" + year) lose the FGTS base of
// the same employee's first-instalment header ("14" + year): BASFGTS := the header's own
// FGTS base (its items' plus BASFGTS_AJUSTE, as the database keeps it) less the first
// instalment's BASFGTS. Computed from those, so a rerun gives the same value. A header
// whose BASFGTS is neither its own base nor already reduced (typed by hand), or that would
// go below zero, is left and named.
ResultadoCorrecao DeduzParcelaDecimo(db::Connection &con, int empresa, int ano, const PerguntaPasse &pergunta);

// "INSS": the company's history headers of one month (MMYYYY): BASINSSCOMP := the
// employee's INSS on BASINSS by the INSS rule (regraINSS) with the parameter table
// numTabParametros and his links of that month. An employee the rule leaves out is named.
ResultadoCorrecao InssComplementar(db::Connection &con, int empresa, const QString &mesAno, int numTabParametros,
                                   const PerguntaPasse &pergunta);

// "SEFIP": RECFGTS of the company's employees copied from the active employees (CODAFT 0
// or above 100) of the import-source database (its FUNCIONARIOS), by CODIGO. A source
// without that table or those columns, with a value that is not a number, or listing one
// code with two values, refuses.
ResultadoCorrecao CopiaRecFgtsOrigem(db::Connection &con, db::Connection &origem, int empresa, const PerguntaPasse &pergunta);

// "Adc. Not.": the night-work item of the month being calculated, for employees of the
// company whose union (FUNCIONARIOS.CNPJSIND) is cnpj1 or cnpj2, gets codigo1; for union
// cnpj3, codigo2 (with the new code's incidences from the catalogue); the header of each
// changed employee goes back to STATUS 0 (to be calculated). Blank union numbers are not used; at least one with its code is needed.
// Unions missing from SINDICATOS and codes missing from the company's TABREMDESC refuse;
// an employee who already has the new code in the month (same kind of item) refuses,
// naming employee and code.
struct ParametrosNoturno {
    QString mesAno;
    QString codigo;   // the night-work item
    QString cnpj1, cnpj2, codigo1;
    QString cnpj3, codigo2;
};
ResultadoCorrecao TrocaAdicionalNoturno(db::Connection &con, int empresa, const ParametrosNoturno &par, const PerguntaPasse &pergunta);

} // namespace zuzaz
