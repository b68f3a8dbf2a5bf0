#pragma once

#include <QDate>
#include <QString>

// What the month's first calculation shows before it opens: the leave occurrences brought
// up to date for the month and a summary of the company's month (employees released,
// admitted, gone).
namespace zuzaz {

namespace db {
class Connection;
}

// The first and the last day of a processing month "MMYYYY".
QDate PrimeiroDiaDoMes(const QString &mesAno);
QDate UltimoDiaDoMes(const QString &mesAno);

// Recomputes DIAS_PG, DIAS_INSS, DIAS_FGTS and DIAS_PGAFT of every open leave occurrence
// (STATUS 0, code above 111) of every company for the month, in one transaction. Returns
// how many were written. Running it twice writes the same counts.
int AtualizaDiasAfastamentos(db::Connection &c, const QString &mesAno);

struct ResumoMes {
    int saldoInicial = 0;  // released payroll rows of the month in the company
    int entradas = 0;      // employees admitted in the month
    int saidas = 0;        // terminations with their exit in the month
    int saldoFinal = 0;    // saldoInicial + entradas - saidas
    int funcionarios = 0;  // the month's terminations and the employees active or on leave (CODAFT 0 or above 99)
};
ResumoMes ResumoDoMes(db::Connection &c, int empresa, const QString &mesAno);

} // namespace zuzaz
