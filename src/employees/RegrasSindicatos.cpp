/*
 * Builds two texts for union fees, trimming the typed year for the month key but not the heading.
 */
#include "RegrasSindicatos.h"

#include "data/RotinasTexto.h"

namespace zuzaz {

QString MesAnoContribuicao(int mes, const QString &ano)
{
    return StrZero(mes, 2) + ano.trimmed();
}

QString TituloContribuicao(const QString &nomeMes, const QString &ano)
{
    return QStringLiteral("Mensalidade Sindical Desc. Mês - ") + nomeMes + QLatin1Char('/') + ano;
}

} // namespace zuzaz
