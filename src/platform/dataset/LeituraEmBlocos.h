#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zuzaz {

namespace db {
class Connection;
struct ParsedSql;
struct QueryResult;
} // namespace db

class ClientDataSet;

// A detail re-queried by its parameters (setMasterSource) read in blocks while a long walk
// over its master runs (a report printing every master row with its detail rows): the
// detail's statement for a master row is answered from one block statement read for the
// next 25 master rows in the master's order (those with the current values of the other link
// fields), one trip for the whole block. Each row's
// answer is given once; a row met again, one whose rows tie in the order, or one the block
// could not answer is read by the detail's own statement, as ever.
// blocoSql: the detail's own statement with the first link parameter's condition written
// "IN {BLOCO}" and one more column at the end, that link field's value; its other parameters
// the detail's, in the same order; ordered by that column first (as an expression, so that
// the server does not walk an index of it through the table), then as the detail's own
// statement orders. ordemSemEmpate: the columns of that order (by name).
// An empty blocoSql turns it off and drops what the block held; closing the detail drops it
// too. Off by default.
void setLeituraEmBlocos(ClientDataSet &detalhe, const QString &blocoSql, const QStringList &ordemSemEmpate = {});

// For the dataset itself. The detail's statement for its master's current row (parsed, with
// these values) answered from the block that holds that row's code, the block read first when
// none does. False: the statement goes to the database by itself (no block mode, a code that
// is not a number, a block statement whose parameters do not fit, a row already answered,
// rows that tie in the order, a block the database refused).
bool respostaEmBloco(const ClientDataSet &detalhe, const ClientDataSet *mestre, const QStringList &camposMestre,
                     const QStringList &parametrosDetalhe, db::Connection &conn, const db::ParsedSql &parsed,
                     const std::vector<QVariant> &values, db::QueryResult &resposta);
// What the detail's block holds dropped (the detail closed).
void esqueceLeituraEmBlocos(const ClientDataSet &detalhe);

} // namespace zuzaz
