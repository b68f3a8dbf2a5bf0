#pragma once

#include "employees/ReguaParagrafo.h"

#include <QString>

#include <vector>

#include <stdexcept>

// The company's document templates (table MOD_FORMULARIO). TEXTO keeps the formatted
// text as HTML, the form the template editor saves and reads back without loss; a
// template saved as RTF by an older program is converted to HTML when it is read, by
// the "unrtf" program (Debian package unrtf, installed by scripts/install-deps.sh).
namespace zuzaz {

class ErroModeloFormulario : public std::runtime_error {
public:
    explicit ErroModeloFormulario(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// True when the text is RTF source ("{\rtf...").
bool textoEmRtf(const QString &texto);

// RTF source as HTML. Throws ErroModeloFormulario (Portuguese, with the reason) when the
// converter is not installed, refuses the text or does not end within `limiteMs` (it is
// then stopped); `programa` names the converter (tests).
QString rtfParaHtml(const QString &rtf, const QString &programa = QStringLiteral("unrtf"), int limiteMs = 30000);

// What the editor shows for a stored TEXTO: RTF converted, HTML as it is, plain
// text as plain text in HTML.
QString textoModeloParaHtml(const QString &texto);

// The converter writes an RTF template's paragraphs as lines of one HTML paragraph and
// drops their indents (\li, \fi, \ri). Before converting, each paragraph's end (\par)
// is marked with the character MarcaFimParagrafoRtf, which the converter keeps, and the
// indents in force there are read; the editor then splits the text at the marks and
// gives each paragraph its indents, as an HTML template keeps them. `paragrafos` has one
// entry per mark and one more for the text after the last mark.
inline constexpr char16_t MarcaFimParagrafoRtf = 0xE000;  // a private-use character
struct RtfMarcado {
    QString rtf;
    std::vector<MargensParagrafo> paragrafos;  // pixels, as the editor keeps them
};
RtfMarcado marcaParagrafosRtf(const QString &rtf);

} // namespace zuzaz
