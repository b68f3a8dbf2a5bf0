#include "Sessao.h"

namespace zuzaz {

Sessao &sessao()
{
    static Sessao instance;
    return instance;
}

QString mesAnteriorDe(const QString &mesAno)
{
    const QString mes = mesAno.left(2);
    const QString ano = mesAno.mid(2, 4);
    if (mes > QLatin1String("01"))
        return QStringLiteral("%1%2").arg(mes.toInt() - 1, 2, 10, QLatin1Char('0')).arg(ano);
    return QStringLiteral("12%1").arg(ano.toInt() - 1, 4, 10, QLatin1Char('0'));
}

} // namespace zuzaz
