#pragma once

#include <QString>

class QFileDevice;
class QProcess;
class QXmlStreamReader;

namespace zuzaz::textfile {

// The reason a file operation failed, in Portuguese. The C library and Qt describe
// failures in English ("Permission denied", "No space left on device"), which would
// follow a Portuguese message as a foreign sentence; the reasons a clerk meets
// (permissions, missing folders, a full disk, a read-only medium) are translated,
// and a reason not in the list is kept as it came rather than hidden.
QString motivoEmPortugues(const QString &motivo);

// The device's errorString(), translated as above; never empty.
QString motivoArquivo(const QFileDevice &arquivo);

// The path as a message names it: native separators; a path longer than a message line
// keeps its start and its end around "…" (a path the system refuses for its length may
// run to thousands of characters).
QString caminhoExibido(const QString &caminho);

// Why the system takes no file by this path, whatever is on the disk (empty when it may):
// a name in it, of a folder or of the file, or the whole path longer than the system
// accepts (NAME_MAX and PATH_MAX, counted in the bytes of the encoded name: a letter with
// an accent counts two).
//   "o nome \"<nome>\" passa dos 255 caracteres que o sistema aceita num nome de arquivo" (or "de pasta")
//   "o caminho passa dos 4.095 caracteres que o sistema aceita"
QString motivoCaminhoLongo(const QString &caminho);

// Why the XML text of a document could not be read (empty when it was): the text ends
// before its end, or is malformed at a line and column.
QString motivoXml(const QXmlStreamReader &xml);

// Why an outside program gave no result (empty when it ended by itself with code 0):
// it could not be started, did not end within `limiteMs` (`terminou` false: the caller
// stops it), ended by a fault or with an error code; what the program itself wrote as
// its error, when anything, follows.
QString motivoProcesso(const QProcess &processo, bool terminou, int limiteMs, const QString &mensagemDoPrograma);

} // namespace zuzaz::textfile
