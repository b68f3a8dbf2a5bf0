#pragma once

#include "FbConnection.h"

#include <functional>

namespace zuzaz::db {

// Runs a statement as Connection::execute does, handing each row a SELECT fetches to
// cadaLinha as it comes instead of keeping them all: a company's whole table is never held
// twice. The result holds only rows that came another way (an answer given ahead, a block of
// held writes carrying the query), for the caller to take after the call.
QueryResult executaLinhaALinha(Connection &conexao, const QString &sql, const std::vector<QVariant> &params,
                               const std::function<void(Row &)> &cadaLinha);

} // namespace zuzaz::db
