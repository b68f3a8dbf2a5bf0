#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The table of rights per occurrence (RESCISAODIREITOS, one row per occurrence code):
// the check its editor runs before a save (the rows are TDMDados.CDS_DirRes).
namespace zuzaz {

namespace db {
class Connection;
}

// Why a row cannot be saved, in Portuguese, or nothing: the code is required, must be
// an occurrence of TABOCO, and no other row may have it. `codigoLido` is the code the
// row had when read (null for a new row), so a row saved again under its own code passes.
std::optional<QString> RecusaDireitosOcorrencia(db::Connection &conexao, const QVariant &codigo,
                                                const QVariant &codigoLido);

} // namespace zuzaz
