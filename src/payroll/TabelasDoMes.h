#pragma once

#include <QDate>
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// Whether the statutory parameter table a calculation uses (TABPARAMETROS: the INSS
// contribution bands, the IRRF bands and deductions, the minimum wage and the family
// allowance, each set by law for its own period) is valid for the month calculated: its
// DATAINI-DATAFIM must reach the month. The text that names the table out of date, its
// validity and the table that would serve the month when there is one; empty when the
// table covers the month, has no dates, or does not exist (the screens refuse that apart).
QString AvisoTabelaForaDoMes(db::Connection &c, int numeroTabela, const QDate &diaDoMes);

// The one check before every calculation (the month's "Calcular Um" and "Calcular Todos",
// the 13th salary's): a table out of date for the month is said before anything is
// calculated, and the calculation goes on with it only when the clerk confirms. The yes
// is kept for that table and month, so a screen asks once however many times it
// calculates.
class ConfirmacaoTabelas {
public:
    bool confirma(db::Connection &c, int numeroTabela, const QDate &diaDoMes);

private:
    QString m_confirmado;  // "table|MMyyyy" the clerk said yes to
};

} // namespace zuzaz
