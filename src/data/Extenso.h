#pragma once

#include "platform/currency/Currency.h"

#include <QString>

// The amount written in words for receipts and documents, and its split into the
// two 80-column lines the printouts use.
namespace zuzaz {

// The two lines of an amount in words (QuebraExtenso).
struct Textensos {
    QString Linha1;
    QString Linha2;
};

inline const QString TextoValorForaDoIntervalo = QStringLiteral(
    "O valor está fora do intervalo permitido."
    "O número deve ser maior ou igual a zero e menor que 999.999,99."
    " Se não for corrigido o número não será escrito por extenso.");

// The amount in words, in reais and centavos: 1234,56 gives "Um Mil, Duzentos e
// Trinta e Quatro Reais, e Cinquenta e Seis Centavos."; 1 gives " Um Real.".
// Only two decimals are written (ties away from zero). An amount outside 0 to
// 999.999,99 shows TextoValorForaDoIntervalo and gives an empty text; an amount
// that is zero in cents gives an empty text.
QString ValorExtenso(const Currency &valor);

// Two print lines of 80 columns. A text of 80 characters or fewer: the text, a
// blank and "*" up to column 81, then a line of a blank and 80 "*". A longer text
// is filled with "*" to 160 characters and broken after the last blank, tab or
// hyphen at or before column 80 (the blanks after the break are dropped): the
// first line is the text before the break, the second the rest with the stars.
Textensos QuebraExtenso(const QString &texto);

} // namespace zuzaz
