#pragma once

#include "PreparedReport.h"

#include <QString>

namespace zuzaz::report {

// Writes the pages to a PDF file, all or nothing (a failed write leaves no
// file, or the previous one). Throws ReportError with the reason.
void writePdf(const PreparedReport &report, const QString &path);

} // namespace zuzaz::report
