#pragma once

#include "platform/currency/Currency.h"

#include <QString>

// Overtime, night work, rest days, delays and absences of one employee in the open
// month (EXTMES, one row per employee, company and month). The monthly calculation
// turns a row into pay items only when it is released (STATUS 9); the rows written here
// are saved released, so what the clerk types is paid by the next calculation.
namespace zuzaz {

namespace db {
class Connection;
}

// The quantities typed (hours or days, two decimals on the screen).
struct ExtrasFuncionario {
    Currency qtdExt;     // overtime hours of "110"
    Currency qtdExt1;    // overtime hours of "125"
    Currency qtAdcHs;    // night hours at 50 %
    Currency qtAdcH1;    // night hours at 100 %
    Currency dsr;        // normal night hours
    Currency qtdAdc;     // night-work days, "111"
    Currency qtdFolga;   // days off worked
    Currency qtdRsr;     // paid rest days, "112"
    Currency dsrFer;     // weekly-rest days due on the days above (0 pays none)
    Currency qtdAtz;     // hours of delay or absence
    Currency qtdFalta;   // days of absence
    // weeks (Sunday to Saturday) with an unjustified absence: each loses its paid rest
    // day (Lei 605/1949 art. 6º; Decreto 10.854/2021 art. 151)
    Currency semanasFalta;
};

// The paid rest days lost with the absences: one per week with an absence, never more
// weeks than absence days (a part of a day counts as a day), never below 0.
Currency RepousosPerdidos(const ExtrasFuncionario &e);

// The weekly-rest days due on the days worked: (Sundays + holidays) x ((days off worked +
// night-work days + paid rest days) / working days), the quotient first, rounded to four
// decimals. A calendar without working days gives 0 (nothing can be shared out).
Currency DiasDSRExtras(int domingos, int feriados, int util, const ExtrasFuncionario &e);

// The employee's row of the month in the company; false (and zeros) when he has none.
bool LeExtras(db::Connection &c, int empresa, const QString &mesAno, int matFun, ExtrasFuncionario &e);

// Writes (adds or replaces) the employee's row of the month, released (STATUS 9), with
// his name, in one statement.
void GravaExtras(db::Connection &c, int empresa, const QString &mesAno, int matFun, const QString &nome,
                 const ExtrasFuncionario &e);

} // namespace zuzaz
