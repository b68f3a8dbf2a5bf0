#include "BrDate.h"

#include <QStringList>

namespace zuzaz::brdate {

QString format(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

std::optional<QDate> parse(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD);
    const int m = parts[1].toInt(&okM);
    const int y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY || parts[2].size() != 4 || parts[0].size() > 2 || parts[1].size() > 2)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> parseTime(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    bool okH = false, okM = false, okS = true;
    const int h = parts[0].toInt(&okH);
    const int m = parts[1].toInt(&okM);
    const int s = parts.size() == 3 ? parts[2].toInt(&okS) : 0;
    if (!okH || !okM || !okS)
        return std::nullopt;
    const QTime time(h, m, s);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString formatTime(const QTime &time, bool withSeconds)
{
    return time.toString(withSeconds ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
}

QString mesAno(int month, int year)
{
    return QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(year, 4, 10, QLatin1Char('0'));
}

std::optional<QDate> firstDayOfMesAno(const QString &value)
{
    if (value.size() != 6)
        return std::nullopt;
    bool okM = false, okY = false;
    const int m = value.left(2).toInt(&okM);
    const int y = value.mid(2).toInt(&okY);
    if (!okM || !okY || m < 1 || m > 12)
        return std::nullopt;
    return QDate(y, m, 1);
}

} // namespace zuzaz::brdate
