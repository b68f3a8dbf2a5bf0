#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The released payroll of a competence kept in a second database of this system's
// schema ("Terceiros" tab of the SEFIP screen), and its import into the competence's
// SEFIP rows of the main database.

struct FolhaSegundoBanco {
    int matfun = 0;
    int empresa = 0;
    QString nome, pis, codcat, ctps, serie, codoco, funcao;
    QDate admissao, dataFgts, nascimento;
    int recFgts = 0;
    Currency basFgts, basInss, inss, salFam, salMat;  // basInss: BASINSS, the worker's INSS base
};

// Every FOLGERAL row of the competence in the second database with its worker's
// registry there (a row without registry keeps its number and no name), ordered by
// worker number.
std::vector<FolhaSegundoBanco> FolhaSegundoBancoSEFIP(db::Connection &segundo, const QString &mesAno);

// Adds one SEFIP row of the competence per payroll row of the second database (as
// FolhaSegundoBancoSEFIP read them) to the company's rows in the main database:
// STATUS "P", no sector, the bases of that payroll (FGTS, employer base,
// contribution, family allowance outside the 13th salary, maternity pay), the
// registry data there, the CBO of the job of the same code in the company's salary
// table, REC_FGTS "Sim" ("Não" without PIS or when the registry there does not
// collect). A worker whose PIS already has a row in the competence (built, or
// imported before) refuses the whole import with a message naming him, so a second
// run never doubles a worker in the file; otherwise all rows are written in one
// transaction. Returns the count written (0 when refused).
int ImportaSegundoBancoSEFIP(db::Connection &principal, const std::vector<FolhaSegundoBanco> &folha, int empresa,
                             int tabelaSalarios, int mes, int ano);

} // namespace zuzaz
