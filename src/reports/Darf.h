#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace zuzaz {

// What one DARF (federal collection document) prints: the taxpayer, the period and the
// boxes 01 to 10, and the three free lines under the notice.
struct DadosDarf {
    QString titulo = QStringLiteral("DARF");   // the caller may replace it (the PIS kind)
    QString nome;          // 01 the company's name
    QString apuracao;      // 02 period of assessment
    QString cnpj;          // 03
    QString codReceita;    // 04
    QString referencia;    // 05 (empty unless the row holds one)
    QDate vencimento;      // 06
    Currency principal;    // 07
    Currency multa;        // 08
    Currency juros;        // 09
    Currency total;        // 10
    QString linha1, linha2, linha3;
};

// The DARF of an income-tax collection row (a row of GUIAS_REC by its column names:
// APURACAO, COD_IRRF, IRRF_VENC, IRRF_VALOR, IRRF_MULTA, IRRF_JUROS, IRRF_TOTAL) and of
// the company's row (NOME, CNPJ); the free lines LINHA1..3 come from the DARF row when
// one is given. A total left empty is the principal plus the fine and the interest.
DadosDarf DarfDaGuia(const QVariantMap &guia, const QVariantMap &empresa, const QVariantMap &darf = {});

// The DARF the report centre prints for the DARF row it prepared (CODREC, NUMREF, LINHA1..3,
// PERIODO, VENCTO, VALOR, VLTOTAL) over the month's collection row: the PIS column of the
// collection row for the PIS ("8301", titled "DARF PIS - Zuzaz " + MM/YYYY of mesRelatorio),
// the prepared row itself for the providers' tax ("0588", which the collection row does not
// carry), the IRRF column otherwise. The reference number and the free lines are the
// prepared row's.
DadosDarf DarfDoCentro(const QVariantMap &guia, const QVariantMap &empresa, const QVariantMap &darf,
                       const QString &mesRelatorio);

// The amount as the document prints it ("1.234,56"); an empty text for a null amount
// is left to the caller.
QString ValorDarf(const Currency &valor);

} // namespace zuzaz
