#pragma once

// The data fixes of the console's "E_Social" tab: one pass each over the session company's
// history, written for single clients' repairs. Each pass counts what it will change, asks
// (naming the table, the company, the month or year and how many rows) and writes in one
// transaction; a no, a refusal or a failure leaves every table as it was. The month or
// year a pass works on is the one typed on the tab, never a constant.
#include "tools/ReconstrucoesRotinas.h"

#include <QList>
#include <QStringList>

namespace zuzaz {

// "Por Setor em RDERES": the termination items take the sector of the employee's first
// payroll month (by month order), or his register's sector when that month has none.
ResultadoLancamento SetorNasVerbasRescisao(db::Connection &con, int empresa, const PerguntaPasse &pergunta);

// "Setor": every payroll month of the company (history FOLGERAL and the open FOLMES) takes
// the employee's register sector.
ResultadoLancamento SetorDoCadastroNaFolha(db::Connection &con, int empresa, const PerguntaPasse &pergunta);

// "Atz CEI Funcionarios": the employees' establishment (FUNCIONARIOS.CODCEI) and the month's
// history rows (FOLGERAL.COD_CEI) set from the company's establishments (SEFIP_CADCEI with a
// code above 0) by their sector; employees of no establishment's sector get 0.
ResultadoLancamento CeiDosFuncionarios(db::Connection &con, int empresa, const QString &mesAno,
                                       const PerguntaPasse &pergunta);

// "Atz Zuzaz c/ Férias" (every month of a year) and "Colocar Código Férias" (one month): the
// history month in which a vacation receipt is paid (RECFER.MESPER1) takes occurrence 21.
ResultadoLancamento FeriasNaFolhaDoAno(db::Connection &con, int empresa, int ano, const PerguntaPasse &pergunta);
ResultadoLancamento FeriasNaFolhaDoMes(db::Connection &con, int empresa, const QString &mesAno,
                                       const PerguntaPasse &pergunta);

// "Atz. IncINSS RDE": the history items of a year take the INSS flag of their code in the
// company's pay-item table.
ResultadoLancamento IncidenciaInssDoAno(db::Connection &con, int empresa, int ano, const PerguntaPasse &pergunta);

// The remittance numbers of a month from a worksheet: column A the employee, column B the
// remittance. Every row is checked first (a number, the employee's history month there);
// the refused rows are named and nothing is written.
ResultadoLancamento RemessasDaPlanilha(db::Connection &con, int empresa, const QString &mesAno,
                                       const QList<QStringList> &linhas, const PerguntaPasse &pergunta);

// History items keyed from the worksheet on the tab (rows from the second): column A the
// employee, B the item code, C the month as year then month ("202612"), E the amount. An
// item already in that month has the amount added, otherwise it is added (TIPO 0, TIPORDE
// 0). Every row is checked first (employee of the company, code of the pay-item table,
// history month present, amount); the refused rows are named and nothing is written.
// The worksheet is recorded (PLANILHAS_LANCADAS, by the SHA-256 of its sorted items):
// the same worksheet run again for the company finds nothing to do and says when it was
// added.
ResultadoLancamento ItensDaPlanilha(db::Connection &con, int empresa, const QList<QStringList> &linhas,
                                    const PerguntaPasse &pergunta);

} // namespace zuzaz
