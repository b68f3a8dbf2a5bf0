#pragma once

#include <QString>

namespace zuzaz {

class ClientDataSet;

// The spreadsheet of the employer's S-1000 data: row 1 the headers, row 2 the values of
// the current company row ("codOperação" the action chosen, "TipoAmbiente" "1", the
// contact from the page's boxes). False with a Portuguese message when it cannot be
// written.
bool exportaS1000Planilha(ClientDataSet &empresa, const QString &modoLancamento, const QString &arquivo,
                          QString *erro = nullptr);

} // namespace zuzaz
