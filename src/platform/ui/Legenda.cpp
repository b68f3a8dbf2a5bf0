#include "Legenda.h"

namespace zuzaz {

QString semAtalho(const QString &legenda)
{
    QString texto;
    texto.reserve(legenda.size());
    for (qsizetype i = 0; i < legenda.size(); ++i) {
        if (legenda.at(i) != QLatin1Char('&')) {
            texto += legenda.at(i);
        } else if (i + 1 < legenda.size() && legenda.at(i + 1) == QLatin1Char('&')) {
            texto += QLatin1Char('&');
            ++i;
        }
    }
    return texto;
}

} // namespace zuzaz
