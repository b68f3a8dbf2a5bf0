#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

// Zip packages (the .docx and .xlsx files are zip archives of XML parts): read in
// full into memory, written in full or not at all.
namespace zuzaz::office {

struct PartePacote {
    QString nome;       // path inside the package ("word/document.xml")
    QByteArray dados;   // uncompressed bytes
};

class ErroPacote : public std::runtime_error {
public:
    explicit ErroPacote(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

// Every part in the order the package lists them. Throws ErroPacote (Portuguese
// message naming the file) when the file cannot be read or is not a zip package.
QList<PartePacote> lePacote(const QString &arquivo);

// Writes the parts, in the given order, as a new package: to a temporary file that
// replaces `arquivo` only once complete, owner-only as every file written (the last
// argument is kept for its callers). Throws ErroPacote on failure; `arquivo` is then
// untouched.
void gravaPacote(const QString &arquivo, const QList<PartePacote> &partes, bool ownerOnly = true);

// The least word-processing package (.docx): its content types, its relationships and
// `documentoXml` as word/document.xml.
QList<PartePacote> pacoteDocx(const QByteArray &documentoXml);

} // namespace zuzaz::office
