#pragma once

// What the 13th-salary screen shows beside the run: the reference texts of its prints, the
// months of an item in the employee's history of the year ("Médias") and his history of the
// year ("Ficha Financeira"). Queries by bound parameters, company condition on each.
#include "payroll/DecimoTerceiro.h"

#include <QDate>
#include <QString>

namespace zuzaz {

// "Ref. ao Mês - Dec. Parc I/2026" for the run "142026", "... Dec. Parc II/2026" for "132026".
QString ReferenciaResumoDecimo(const QString &chave);
// "Referente A Primeira parcela do Décimo do Ano..: 2026" (or "Segunda").
QString ReferenciaConferenciaDecimo(ParcelaDecimo parcela, int ano);

// "Médias": the months of the year (below "13") in which the employee's history holds the
// code: MESANO, QUANT, VALOR ordered by month. :WMAT, :WEMP, :WCOD, :WANO (the year "2026").
QString sqlMediasDecimo();
// "Código - 120 - 13 SALARIO"
QString TituloMediasDecimo(const QString &codigo, const QString &descricao);

// "Ficha Financeira": the employee's history headers of the year (MESANO ending with it,
// the 13th-salary instalments too) ordered by MESANO: :WMAT, :WEMP, :WANO.
QString sqlFichaFinanceira();
// The items of one of those months ordered by code: :WMAT, :WEMP, :WMES.
QString sqlFichaFinanceiraItens();
// "12 - ANA MARIA - Admissão..: 02/01/2024"
QString TituloFichaFinanceira(int matFun, const QString &nome, const QDate &admissao);

} // namespace zuzaz
