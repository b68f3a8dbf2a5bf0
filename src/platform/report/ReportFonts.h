#pragma once

#include <QFont>
#include <QString>

namespace zuzaz::report {

// The report forms name the fonts of the original printouts; these are the
// metric-compatible families installed on this system. The one place where a
// family name becomes the font that is drawn.
//   Arial -> Liberation Sans, Calibri -> Carlito, Courier New -> Liberation Mono,
//   Times New Roman -> Liberation Serif. Other names pass unchanged.
QString mapFontFamily(const QString &family);

// A report font: the family mapped as above, size in points.
QFont reportFont(const QString &family = QStringLiteral("Arial"), double pointSize = 10, bool bold = false,
                 bool italic = false);

} // namespace zuzaz::report
