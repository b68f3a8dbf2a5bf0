#pragma once

// Printing a report form whose data are read row by row (a sub-detail fetches each
// employee's items): the whole preparation runs in one read transaction of the connection,
// not one per fetch, so a month of slips or sheets costs one transaction.
#include <QString>

namespace zuzaz {
namespace db {
class Connection;
}
namespace report {
class Report;
}

// Prepares the report and shows the modal preview (an error while preparing is shown with
// the report's name). False when nothing was shown.
bool VisualizaRelatorio(report::Report &relatorio, db::Connection &conexao);
// Prepares the report and writes it to the file (PDF by the extension); throws on failure.
void GravaRelatorio(report::Report &relatorio, db::Connection &conexao, const QString &arquivo);

} // namespace zuzaz
