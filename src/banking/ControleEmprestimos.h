#pragma once

// The consigned-loan control of the payroll office: which history items pay each loan
// (RDEGERAL.ORIGEM = EMPRESTIMOS.CODIGO), how many instalments that makes, the months whose
// instalment is skipped (EMPRESTIMO_PULA), and the loan list by creditor bank.
#include <QDate>
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// The loans of a company with the employee's name and the item's description, by creditor
// and name ("Filtrar" narrows it to one creditor).
QString SqlEmprestimosControle();

// Instalments paid in all: those paid before the control began plus those found in the
// payroll history, whatever was typed into "Pagas".
int TotalParcelasPagas(int pagasAntes, int achadas);

// The recount of one loan: the employee's history deductions under one of the creditor's
// consigned codes (BANCOS_CONSIG) whose value equals the loan's instalment, in the months of
// the loan's period when it has one, and not already marked as paying another loan. Each is
// marked as paying this loan; PARC_CALC becomes their number and TOTAL_APAG the total paid.
// One transaction: all of it or nothing. Answers the instalments found, or -1 when the loan is
// not one of the company's.
int RecalculaEmprestimo(db::Connection &conexao, int empresa, qint64 emprestimo);

// Skips the instalment of the month: one EMPRESTIMO_PULA row with the loan's instalment value.
// False (nothing written) when the month is skipped already ("Pula parcela já lançada") or the
// loan is not one of the company's.
bool PulaParcela(db::Connection &conexao, int empresa, qint64 emprestimo, const QString &mesAno,
                 const QString &usuario, const QDate &hoje);

// The creditor's heading in the loan report: "341 - BANCO ITAU" or the code alone when the
// bank is not registered.
QString TituloCredor(db::Connection &conexao, const QString &credor);

} // namespace zuzaz
