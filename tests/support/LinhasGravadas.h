#pragma once

// What a piece of work leaves in the tables it writes, as exact text, to compare two
// roads to the same rows (the program and a bare pair of it in the benchmarks, a database
// before and after in the tests).
#include "platform/db/FbConnection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

namespace zuzaz::test {

// A stored value as exact text: money (NUMERIC, read as Currency) with its four decimals
// ("1593.9000": QVariant::toString() gives "" for it, so two amounts would look alike),
// dates and times to the millisecond, a DOUBLE to its last digit, a binary value in hex.
// A value of a kind this cannot show is a test failure, never an empty text.
QString textoExato(const QVariant &v);

// The columns of a table the database stores (computed columns left out), in their order.
QStringList colunasGravadas(db::Connection &c, const QString &tabela);

// A table to compare: the rows `filtro` (with `params`) selects, every stored column but
// those `fora` leaves out (keys a generator gives, the clock's time).
struct TabelaComparada {
    QString nome, filtro;
    std::vector<QVariant> params;
    QStringList fora = {};
};
struct LinhasComparadas {
    QStringList colunas, linhas;  // each row "value|value|…" (NULL as "<nulo>"), sorted
};
using Impressao = std::map<QString, LinhasComparadas>;

Impressao impressao(db::Connection &c, const std::vector<TabelaComparada> &tabelas);

// Where the pair's rows differ from the program's: per table, the counts and, in the first
// row that differs, the columns that differ (program / pair); empty when they are the same.
QStringList diferencas(const Impressao &programa, const Impressao &bruto);

} // namespace zuzaz::test
