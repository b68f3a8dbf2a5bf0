#include "AuxiliosFerias.h"

namespace zuzaz {

QDate FimAquisitivo(const QDate &inicio)
{
    // CLT art. 130: the period is the twelve months of the contract from its start, so it
    // ends the day before the start's anniversary (01/07/2025 to 30/06/2026; 01/03/2023
    // to 29/02/2024 through the leap day).
    return inicio.isValid() ? inicio.addYears(1).addDays(-1) : QDate();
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
