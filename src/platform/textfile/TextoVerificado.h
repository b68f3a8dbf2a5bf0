#pragma once

#include <QString>
#include <QStringList>

namespace zuzaz {

// Code pages of files other programs wrote.
enum class CodigoPagina {
    Windows1252,  // Windows-era reports and lists
    Dos850,       // DOS programs' files
};

// A file another program wrote, read whole in the code page it is known to use, or
// refused with the reason (Portuguese), naming the first line at fault:
//   "Arquivo não encontrado: <path>" / "Não foi possível abrir o arquivo: <path> (<reason>)"
//   "O arquivo <path> está em UTF-8, não em <code page> (linha n)."
//   "O arquivo <path> não está em <code page>: byte 0xNN na linha n."
// Refused: a NUL byte; a byte Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D); and UTF-8 text with accents, whose letters would come out as two wrong
// characters each. Lines end with CR LF, LF or a lone CR (as TextFileReader).
struct TextoVerificado {
    bool ok = false;
    QString erro;
    QStringList linhas;
};
TextoVerificado LeTextoVerificado(const QString &caminho, CodigoPagina codigo);

// "Windows-1252", "DOS 850".
QString NomeCodigoPagina(CodigoPagina codigo);

} // namespace zuzaz
