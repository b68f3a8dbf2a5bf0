#include "AuxiliosFerias.h"

namespace zuzaz {

QDate FimAquisitivo(const QDate &inicio)
{
    return inicio.isValid() ? inicio.addDays(365) : QDate();
}

QDate FimAbono(const QDate &inicio)
{
    return inicio.isValid() ? inicio.addDays(9) : QDate();
}

int DiasAbono(const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        return 0;
    return int(inicio.daysTo(fim)) + 1;
}

QStringList AjudaRapidaFerias()
{
    return {QStringLiteral("Informe no período de gozo as datas de início e fim, desconsidere o período"),
            QStringLiteral("em abono pecuniário caso exista, que o sistema calcula a quantidade de dias"),
            QStringLiteral("e a data de retorno.")};
}

} // namespace zuzaz
