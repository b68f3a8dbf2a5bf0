#pragma once

#include "ArquivoRAIS.h"

namespace zuzaz {

namespace db {
class Connection;
}

// What the RAIS file of a company declares, read from the database: the company, the
// employer's union contributions of the year, and every RAIS row of the base year
// marked for the file (IMPRIM 0), by employee code, with the employee's registry, the
// weekly hours of his schedule, his termination of the year, his leaves and the
// contributions to his union (the 2010 layout: his union pay item 504 of March). Leaves closed without their RAIS day count get it
// saved now (the only write), in one transaction.
struct OpcoesRAIS {
    int empresa = 0;
    int tabelaSalarios = 1;
    QString anoLayout;  // the screen's base year at the top (chooses the layout, the terminations' exit year)
    QString anoBase;    // the RAIS tab's year (the rows, the file name, the look-ups)
    bool retificadora = false;
    QString dataBase = QStringLiteral("0");
    QDate hoje;
};

DeclaracaoRAIS LeDeclaracaoRAIS(db::Connection &con, const OpcoesRAIS &opcoes);

// " Todos ": marks for the file every RAIS row of the company and year with a PIS and a
// remuneration ("Marcar"), or unmarks every row with a PIS ("Desmarcar"). Returns the
// rows changed.
int MarcaLinhasRAIS(db::Connection &con, int empresa, const QString &ano, bool marcar);

// The RAIS nationality of the registry's code: the registry keeps the country
// ("105" Brazil), which the RAIS declares as "10" (Brasileira); a two-digit code is
// already the RAIS one.
QString NacionalidadeRAIS(const QString &codigo);

} // namespace zuzaz
