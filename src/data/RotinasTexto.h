#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <cstdint>

// Small text routines shared by every subsystem: fixed-width filling for the
// statutory and bank files, accent removal, digit extraction and replacement.
// All of them return a new text and keep nothing between calls.
namespace zuzaz {

// Removes the characters up to the blank (blanks, tabs, line ends and other
// control characters) from both ends of the text.
QString TrimBrancos(const QString &texto);

// The text trimmed of surrounding blanks; when longer than the width, its first
// width characters; otherwise filled with blanks up to the width, on the right
// for mode 0 and on the left for mode 1 (any other mode adds nothing).
QString PreencheEspacos(const QString &texto, int largura, int modo);

// The text as it is (blanks included), preceded by as many "0" as the width minus
// the length of the trimmed text. Nothing is cut.
QString ZeroEsquerda(const QString &texto, int largura);

// The decimal digits of the number preceded by "0" up to the width; nothing is
// cut. A negative number keeps its sign after the zeros (StrZero(-7, 4) = "00-7").
QString StrZero(std::int64_t numero, int largura);

// The amount with two decimals (ties away from zero), reduced to its digits (the
// two decimals become the last two digits, the sign is dropped) and zero-filled to
// the width: ValorDigitos(15, 1234,50) = "000000000123450".
QString ValorDigitos(int largura, const Currency &valor);

// Replaces "àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ" by "aaeouaoaeioucuAAEOUAOAEIOUCU",
// character by character; every other character stays ("è", "ñ" included).
QString RemoveAcentos(const QString &texto);

// The characters "0" to "9" of the text, in order.
QString SoDigitos(const QString &texto);

// Every occurrence of the old text replaced by the new one (case-sensitive). The
// occurrences are those of the original text, so a new text that contains the old
// one is not replaced again. An empty old text changes nothing.
QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo);

// Spreadsheet column letter: "A" for 1 to "Z" for 26, empty for any other number.
QString LetraColuna(int coluna);

// Weekly hours of the monthly hours of a contract: 220 -> 44, 180 -> 36,
// 150 -> 30, 120 -> 24, anything else 0.
int HorasSemanais(int horasMensais);
int HorasSemanais(const Currency &horasMensais);

// The two digits after the decimal comma of the value written with two decimals
// (ties away from zero), as 0 to 99: 1,25 -> 25; -3,40 -> 40.
int ParteDecimal(const Currency &valor);

} // namespace zuzaz
