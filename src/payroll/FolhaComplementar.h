#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>

// The complementary payroll of a paid month: for an employee whose payment of that month
// is confirmed (history STATUS 9) the month is reopened in the month tables (FOLMES and
// RDEMES under the paid month, the history's items copied as its ordinary items), extra
// items of kind 9 are typed, the INSS and IRRF differences on the month's whole bases
// are written as items 501 and 502 of kind 9, and "Liberar" copies the kind-9 items into
// the history. The header's *COMP columns (0615_folmes_totais.sql) keep the kind-9 totals.
// Every operation acts on the session's company and is one transaction.
namespace zuzaz {

namespace db {
class Connection;
}

// "Para fazer folha complementar o pagamento precisa ser confirmado" unless the
// employee's history header of the month in the company has STATUS 9; otherwise empty.
QString RecusaComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago);

// Reopens the paid month: the header (from the employee's row) when missing, and, when
// the month tables hold none of his items of that month, a copy of every history item
// with its kind. Returns the refusal, empty when done.
QString AbreComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago);

// A kind-9 hand item of the paid month with the catalogue's incidences. "Codigo já
// lançado" when the employee already has the code as kind 9 in that month.
QString IncluiItemComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago,
                               const QString &codigo, const Currency &quant, const Currency &valor);

// Changes the quantity and value of a kind-9 item. Refused for any other kind.
QString AlteraItemComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago,
                               const QString &codigo, const Currency &quant, const Currency &valor);

// "Lançamento da Zuzaz Normal impossivel excluir" for an item that is not of kind 9;
// otherwise the item is removed.
QString ExcluiItemComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago,
                               const QString &codigo, int tipoRde);

// The differences: INSS on the header's BASINSS less the history's INSS as item 501 of
// kind 9 (quantity the rate applied, if any), then IRRF on the header's BASIRRF (read
// again after the 501) less the history's IRRF as item 502 of kind 9. Earlier
// differences are replaced; a difference of 0 or less writes no item.
struct DiferencasComplementar {
    QString recusa;
    Currency inss, irrf;
};
DiferencasComplementar CalculaComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago,
                                           int tabelaParametros);

// Copies every kind-9 item of the paid month into the history (the history item of the
// same code and kind changed, or added), with the code's ledger account and the period
// given (the processing month's). The history header is not changed. Returns the items.
int LiberaComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago, const QDate &dataIni,
                       const QDate &dataFim);

} // namespace zuzaz
