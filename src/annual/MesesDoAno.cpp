/*
 * Two SQL fragments for callers to join: month numbers 0 to 99, and keys such as "032015" built
 * from them.
 */
#include "MesesDoAno.h"

namespace zuzaz {

const QString MesesDoAno = QStringLiteral("WITH RECURSIVE MESES_ANO (MES) AS (SELECT 0 FROM RDB$DATABASE "
                                          "UNION ALL SELECT MES + 1 FROM MESES_ANO WHERE MES < 99) ");
const QString MesDoAno = QStringLiteral("LPAD(MESES_ANO.MES, 2, '0') || CAST(? AS VARCHAR(32))");

} // namespace zuzaz
