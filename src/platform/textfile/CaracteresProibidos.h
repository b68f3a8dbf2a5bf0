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

// The separators refused where a clerk types: the DIRF's "|".
inline constexpr QStringView SeparadoresDigitacao = u"|";

} // namespace zuzaz
