#pragma once

#include "tools/LancaOutroSistema.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zuzaz {

namespace db {
class Connection;
}

// The passes of the console's "Diversas" tab: rebuilds of rows derived from other tables,
// removal of orphaned rows, moving employees to another company and comparison sheets.
// Each pass that writes runs in one transaction: it counts what it will change, asks the
// question (which names the table, the company and how many rows) and writes only on a
// yes; a no, a refusal or a failure leaves every table as it was. A pass whose company,
// employee or sector is missing from the database says so (RecusaLancamento) and writes
// nothing.

// The question before the writing; true goes on.
using PerguntaPasse = std::function<bool(const QString &pergunta)>;

// The text of the refusal when the question is answered no.
QString TextoPasseCancelado();

// Refuses (RecusaLancamento) a company missing from EMPRESA.
void ExigeEmpresa(db::Connection &con, int empresa);

// "Gravar Extra Geral": the released months' extras (EXTGERAL) of the company rebuilt from
// its history items 110, 111, 112, 117, 118 and 125 (quantity and value into the pair of
// the item's code; the row of the employee and month found or added; a second item of the
// same code, in the order of TIPORDE, overwrites the pair). Rows whose pairs already hold
// the history's figures are left alone: a second run finds nothing to do and says so
// without asking.
ResultadoLancamento GravaExtraGeral(db::Connection &con, int empresa, const PerguntaPasse &pergunta);

// "Grava Zuzaz Geral/Zuzaz Mes": the company's history of a year (FOLGERAL months ending
// in the year, 13 and 14 included) copied into the tables of the month being calculated:
// headers into FOLMES (released, STATUS 2; ADMISSAO and NOMEFUN of the employee; BASFER 0)
// and items into RDEMES (DECIMO and FERIAS empty). Refuses a year whose months are
// already in FOLMES or RDEMES, naming the first.
ResultadoLancamento CopiaHistoricoParaMes(db::Connection &con, int empresa, int ano, const PerguntaPasse &pergunta);

// "Criar Formulas": for each item code of the company's fixed items with INCIDE "D" that
// has no formula yet, one formula (base 3, operation 0, dependants 0, factor 100) and its
// two base codes "101" "Salário Mensal" and "103" "Insalubridade" (those missing).
ResultadoLancamento CriaFormulasFixas(db::Connection &con, int empresa, const PerguntaPasse &pergunta);

// "Gerar Tab  Férias": the 58 rows of FERIAS_TABELA, days 16 + 30k to 45 + 30k pay k + 2
// (k = 0 to 57), those the table lacks appended; with all there it finds nothing to do.
ResultadoLancamento GeraTabelaFerias(db::Connection &con, const PerguntaPasse &pergunta);

// "Geral Hist Sal Inicial": for each active employee (CODAFT 0) of the company with a
// payroll history, one salary-history row dated at the admission with the salary of the
// employee's first history month (by DATINI, then month), the job and the level. Refuses
// when the company already has salary history ("Já existe lançamento de historico").
ResultadoLancamento HistoricoSalarialInicial(db::Connection &con, int empresa, const PerguntaPasse &pergunta);

// "Compara RDEGERAL/FOLGERAL": deletes the company's history items whose month header
// (same employee, company and month) does not exist. excluidos, when given, receives one
// line per item deleted ("employee;month;code;entry type;quantity;value"), for the audit log.
ResultadoLancamento ExcluiItensSemCabecalho(db::Connection &con, int empresa, const PerguntaPasse &pergunta,
                                            QStringList *excluidos = nullptr);

// "Mudar Empresa": the employees of a sector of one company, with their vacation, leave,
// payroll, fixed item, dependant, termination and salary-account rows, moved to another
// company. Refuses a missing company or sector, the same company twice, and employees
// whose code the other company already uses (named).
ResultadoLancamento MudaEmpresa(db::Connection &con, int origem, int destino, const QString &setor,
                                const PerguntaPasse &pergunta);

// "Compara INSS IR": the file DIFINSSIR.TXT of the month being calculated against the
// history of the same month and company: one line per header of the month, "MATFUN;NOME;
// INSS;IRRF;INSS hist;IRRF hist;INSS dif;IRRF dif" (amounts "#.##0,00", 0,00 when the
// history lacks the month), CR LF, written owner-only. Answers the lines written.
int ComparaInssIrrf(db::Connection &con, int empresa, const QString &mesAno, const QString &caminho);

// "Compara": the net pay of the company's headers of the month being calculated into the
// column (JAN, FEV or MAR) of each employee's COMPARA row, the row added with the
// employee's name, CPF and admission when missing. The sheet keeps one row per code, so
// codes whose row is another company's employee are refused (named), nothing written.
ResultadoLancamento ComparaLiquido(db::Connection &con, int empresa, const QString &mesAno, const QString &coluna,
                                   const PerguntaPasse &pergunta);

// "Relatório": the overtime summary (RESUMO_EXTRAS) of the company's active employees
// (CODAFT 0 or above 99): for each history month that has an item 102 or 111, the values
// of its items 110 and 125 into VALOR110 and VALOR125 of the row of the employee and
// month (year then month), the row added with the name when missing.
ResultadoLancamento ResumoExtras(db::Connection &con, int empresa, const PerguntaPasse &pergunta);

// "Dif Abono": the bonus of a history month checked against 12% of the month's salary
// (SALMES x 12 / 100) for the company's employees of a range of sectors holding the bonus
// item. Each difference, in cents, goes into the month being processed (EMPRESA.MESPROC)
// as an item entered by hand (TIPO 1): paid short, the bonus item with the difference;
// paid over, the deduction item with it. The incidences come from the catalogue. Refuses
// a code missing from the catalogue, a company without a month in process, employees
// without that month's header or whose month is checked (status 9), and employees who
// already have the hand item (a second run), naming them.
struct ParametrosAbono {
    QString mesAno;       // MMYYYY of the history month read
    QString setorDe, setorAte;
    QString codAbono;     // the bonus item
    QString codDesconto;  // the deduction of a bonus paid over
};
ResultadoLancamento DiferencaAbono(db::Connection &con, int empresa, const ParametrosAbono &par, const PerguntaPasse &pergunta);

} // namespace zuzaz
