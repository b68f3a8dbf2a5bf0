#pragma once

// The web payroll mirror: employees and released payroll months copied into the second
// database a web application reads. The copy only adds what the mirror lacks; an
// employee already there only has his occurrence code brought up to date, and a month
// already there is never rewritten. Each employee (or month with its items) is written in
// one transaction on the mirror.
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// The salary class letter of a level: 1 gives "A" (0 or below too), up to 26; above, empty.
QString ClasseDoNivel(int nivel);

// The mirror's month "YYYYMM" of a month "MMYYYY".
QString MesEspelho(const QString &mesAno);

// Copies the company's employee: his occurrence code when the mirror has him, otherwise the
// whole row with the mirror's job and sector (0 when the mirror has no job or sector with
// the old code). False when the employee is not in the company.
bool ImportaFuncionarioEspelho(db::Connection &principal, db::Connection &espelho, int empresa, int codigo);

// Copies the employee's payroll row of the month and its items, unless the mirror has the
// month. True when copied.
bool ImportaFolhaEspelho(db::Connection &principal, db::Connection &espelho, int empresa, int matFun,
                         const QString &mesAno);

} // namespace zuzaz
