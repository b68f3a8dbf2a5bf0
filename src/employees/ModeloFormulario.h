#pragma once

#include <QString>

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

// RTF source as HTML. Throws ErroModeloFormulario (Portuguese) when the converter is
// not installed or refuses the text; `programa` names the converter (tests).
QString rtfParaHtml(const QString &rtf, const QString &programa = QStringLiteral("unrtf"));

// What the editor shows for a stored TEXTO: RTF converted, HTML as it is, plain
// text as plain text in HTML.
QString textoModeloParaHtml(const QString &texto);

// The legend of the screen: the placeholders a template may carry and their meaning.
struct LegendaModelo {
    const char16_t *chave;
    const char16_t *descricao;
};
extern const LegendaModelo LegendasModelo[35];

} // namespace zuzaz
