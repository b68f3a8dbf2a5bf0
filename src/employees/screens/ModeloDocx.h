#pragma once

#include <QList>
#include <QString>

// A document template of the template screen (HTML, as MOD_FORMULARIO keeps it) written as
// a word-processor file (.docx), so that it can serve as the contract run's template: each
// paragraph with its alignment and indents (first line, left, right), each run with its
// font, size, colour, bold, italic and underline. The placeholders are written as typed.
namespace zuzaz {

namespace office {
struct PartePacote;
}

// The package's parts: content types, relationships and word/document.xml.
QList<office::PartePacote> pacoteDocxDoModelo(const QString &html);

// The parts written to `arquivo` (whole or not at all). Throws office::ErroPacote.
void gravaModeloDocx(const QString &html, const QString &arquivo);

} // namespace zuzaz
