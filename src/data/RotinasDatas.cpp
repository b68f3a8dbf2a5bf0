#include "RotinasDatas.h"

#include <array>

namespace zuzaz {

int DiasNoMes(const QDate &data)
{
    return data.isValid() ? data.daysInMonth() : 0;
}

int DiferencaDatas(int tipo, const QDate &dataInicial, const QDate &dataFinal)
{
    if (tipo != DiferencaAnos || !dataInicial.isValid() || !dataFinal.isValid())
        return 0;
    int anos = dataFinal.year() - dataInicial.year();
    if (dataFinal.month() < dataInicial.month()
        || (dataFinal.month() == dataInicial.month() && dataFinal.day() < dataInicial.day()))
        --anos;
    return anos;
}

QString NomeMes(int indice)
{
    static const std::array<const char16_t *, 14> nomes = {
        u"Janeiro", u"Fevereiro", u"Março",    u"Abril",   u"Maio",     u"Junho",        u"Julho",
        u"Agosto",  u"Setembro",  u"Outubro",  u"Novembro", u"Dezembro", u"Dec. Parc II", u"Dec. Parc I",
    };
    if (indice < 0 || indice >= int(nomes.size()))
        return QString();
    return QString::fromUtf16(nomes[indice]);
}

QString NomeDiaSemana(const QDate &data)
{
    // QDate numbers the days 1 = Monday to 7 = Sunday.
    static const std::array<const char16_t *, 7> nomes = {
        u"Segunda", u"Terça", u"Quarta", u"Quinta", u"Sexta", u"Sábado", u"Domingo",
    };
    if (!data.isValid())
        return QString();
    return QString::fromUtf16(nomes[data.dayOfWeek() - 1]);
}

QString CompetenciaLegivel(const QString &mesAno)
{
    const QString m = mesAno.trimmed();
    if (m.size() != 6)
        return mesAno;
    const QString ano = m.mid(2);
    if (m.startsWith(QLatin1String("14")))
        return QStringLiteral("13º - 1ª parcela/") + ano;
    if (m.startsWith(QLatin1String("13")))
        return QStringLiteral("13º - 2ª parcela/") + ano;
    return m.left(2) + QLatin1Char('/') + ano;
}

} // namespace zuzaz
