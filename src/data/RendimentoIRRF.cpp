#include "RendimentoIRRF.h"

#include "platform/db/FbConnection.h"

#include <algorithm>

namespace zuzaz {

Currency rendimentoIRRF(db::Connection &c, int matFun, int empresa, const QString &mesAno, const Currency &base,
                        OrigemRendimento origem)
{
    const QString sql = origem == OrigemRendimento::Historico
                            ? QStringLiteral("SELECT RENDIMENTO FROM FOLGERAL_RENDIMENTO_IRRF(?, ?, ?)")
                            : QStringLiteral("SELECT RENDIMENTO FROM FOLHA_RENDIMENTO_IRRF(?, ?, ?)");
    const db::QueryResult r = c.execute(sql, {matFun, empresa, mesAno});
    const Currency rendimento =
        r.rows.empty() ? Currency() : Currency::fromVariant(r.rows[0][0]).value_or(Currency());
    return std::max(rendimento, base);
}

} // namespace zuzaz
