#pragma once

#include <QString>
#include <cstdint>

namespace zuzaz::db {

// The text of a Firebird status vector (ISC_STATUS is intptr_t), one message a line.
QString textoStatus(const intptr_t *status);

} // namespace zuzaz::db
