#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The date helpers of a vacation receipt on the employee record's "Férias" tab: what the
// tab fills in when the clerk leaves a date.
namespace zuzaz {

// The end of the acquisition period from its start: twelve months, the day before the
// start's anniversary (01/07/2025 gives 30/06/2026; 01/03/2023 gives 29/02/2024).
QDate FimAquisitivo(const QDate &inicio);

// The cash allowance ("Abono Pecuniário") from its start: ten days, the start and nine
// more (art. 143 of the CLT: a third of the 30 days of vacation).
QDate FimAbono(const QDate &inicio);

// The days of the cash allowance between its dates, both counted; 0 without both or with
// the end before the start.
int DiasAbono(const QDate &inicio, const QDate &fim);

// The lines of the tab's quick help "?".
QStringList AjudaRapidaFerias();

inline const QString TituloAjudaRapida = QStringLiteral("Kesh - Ajuda Rápida");
inline const QString DicaLimpaAbono = QStringLiteral("Clieque neste botão para limpar estasa datas");

} // namespace zuzaz
