#include "Sessao.h"

#include "MesProcessamento.h"

namespace zuzaz {

Sessao &sessao()
{
    static Sessao instance;
    return instance;
}

QDate diaDoProcessamento()
{
    const QString &mesAno = sessao().MesAno;
    bool mesOk = false, anoOk = false;
    const int mes = mesAno.left(2).toInt(&mesOk);
    const int ano = mesAno.mid(2, 4).toInt(&anoOk);
    const QDate dia(ano, mes == 13 || mes == 14 ? 12 : mes, 1);  // the 13th's pseudo-months: December
    if (mesAno.size() == 6 && mesOk && anoOk && dia.isValid())
        return dia;
    const QDate hoje = QDate::currentDate();
    return QDate(hoje.year(), hoje.month(), 1);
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
