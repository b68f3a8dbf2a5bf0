#pragma once

#include <QDate>

namespace zuzaz {

// The first day of the session's processing month (MesAno, "MMYYYY"; the 13th salary's
// pseudo-months "13" and "14" stand for December): the month a screen that offers a
// month or a year opens on, never the clock's (in January 2027 the clerk works on 2027
// while the machine may still say December). The clock's month while no valid month is set.
QDate diaDoProcessamento();

} // namespace zuzaz
