#pragma once

#include "tools/LancaOutroSistema.h"

#include <functional>

namespace zuzaz {

namespace db {
class Connection;
}

// The code map of another payroll system (RDE_OUTROS) as the console's "Tabela Rde" keeps
// it, and the restamp of a month's incidence flags from the pay-item catalogue. Each pass
// is one transaction with what it changed at its end.

// One row of the map. A row without company (EMPRESA empty) serves every company.
struct CodigoOutro {
    int chave = 0;     // RDE_OUTROS.CODIGO; 0 for a new row
    int codOutro = 0;  // the other system's code
    QString descricao;
    QString tipo;      // TIPO
    QString tipoRde;   // TIPORDE: "P" earning, "D" deduction
};

// Whether the row serves every company (a change to it reaches them all).
bool CodigoOutroCompartilhado(db::Connection &con, int chave);

// Adds or alters a row of the company. Refuses a code that is not a positive number, a code
// another row of the company (or a shared row) already has, and a row that no longer exists.
ResultadoLancamento GravaCodigoOutro(db::Connection &con, int empresa, const CodigoOutro &c);

// Pairs the row with our pay item: NOSSOCOD and NOSSADESC from the company's catalogue.
// Refuses an item the catalogue lacks.
ResultadoLancamento MapeiaCodigoOutro(db::Connection &con, int empresa, int chave, const QString &nossoCod);

ResultadoLancamento ExcluiCodigoOutro(db::Connection &con, int chave);

// Sets the INSS, IRRF and FGTS incidence of every payroll item of the company's month
// (RDEGERAL) to the catalogue's (TABREMDESC INSS, IR, FGTS of its code); the headers'
// bases follow by the database. Items whose flags already agree are not touched. The
// question (when given) names the table, the company, the month and how many items and
// employees; a no refuses (RecusaLancamento) with nothing written. With every item
// agreeing it finds nothing to do and says so (nadaAFazer) without asking.
ResultadoLancamento RecarimbaIncidencias(db::Connection &con, int empresa, const QString &mesAno,
                                         const std::function<bool(const QString &)> &pergunta = {});

} // namespace zuzaz
