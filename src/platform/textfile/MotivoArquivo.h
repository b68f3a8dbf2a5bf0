#pragma once

#include <QString>

class QFileDevice;

namespace zuzaz::textfile {

// The reason a file operation failed, in Portuguese. The C library and Qt describe
// failures in English ("Permission denied", "No space left on device"), which would
// follow a Portuguese message as a foreign sentence; the reasons a clerk meets
// (permissions, missing folders, a full disk, a read-only medium) are translated,
// and a reason not in the list is kept as it came rather than hidden.
QString motivoEmPortugues(const QString &motivo);

// The device's errorString(), translated as above.
QString motivoArquivo(const QFileDevice &arquivo);

} // namespace zuzaz::textfile
