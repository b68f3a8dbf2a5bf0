#include "RegrasFGTS.h"

namespace zuzaz {

QString SqlAliquotaFGTS(const QString &funcionario, const QString &categoria)
{
    return QStringLiteral("coalesce(nullif(%1.PERFGTS, 0), %2.PERFGTS, 0)").arg(funcionario, categoria);
}

QString JuntaCategoriaFGTS(const QString &funcionario, const QString &categoria)
{
    return QStringLiteral(" left join SEFIPTABCAT %2 on (%2.CODIGO = %1.CODCAT)").arg(funcionario, categoria);
}

} // namespace zuzaz
