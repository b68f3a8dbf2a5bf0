#pragma once

#include <QString>
#include <QStringView>

namespace zuzaz {

// Text that reaches a file: a control character (TAB, LF, CR and every other of
// 0x00-0x1F, and 0x7F) would break a record of a fixed-width or delimited layout, and
// the separator of a delimited layout (the DIRF's "|") would move every field after it.

// The first control character of the text, or of the separators given; -1 when there
// is none.
qsizetype posicaoCaractereProibido(QStringView texto, QStringView separadores = QStringView());

// How a clerk reads the character: "TAB", "quebra de linha", "código 7", "|".
QString nomeCaractereProibido(QChar c);

// "NOME contém um caractere que não pode ir para arquivos (TAB, na posição 5): corrija o
// texto." Empty when the text has none.
QString TextoCaractereProibido(const QString &campo, QStringView texto, QStringView separadores = QStringView());

// The text on one line: each line break (CR LF, LF or a lone CR), TAB and other control
// character becomes one blank. For free text a clerk types in a memo that goes into a
// line-based file (an INI key, a monitor command), where a line break would start a
// line of its own.
QString textoEmUmaLinha(QStringView texto);

// The separators refused where a clerk types: the DIRF's "|".
inline constexpr QStringView SeparadoresDigitacao = u"|";

} // namespace zuzaz
