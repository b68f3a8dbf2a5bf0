#include "DocumentosFolha.h"

namespace zuzaz {

QString MesAnoDocumento(int mes, int ano)
{
    return QStringLiteral("%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
}

QString RecusaMesAnoDocumento(int mes, int ano)
{
    if (mes < 1 || mes > 13)
        return QStringLiteral("Informe o mês da folha (01 a 13).");
    if (ano < 1900 || ano > 9999)
        return QStringLiteral("Informe o ano da folha com quatro dígitos.");
    return QString();
}

} // namespace zuzaz
