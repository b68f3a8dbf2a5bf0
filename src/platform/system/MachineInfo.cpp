#include "MachineInfo.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkInterface>

#ifndef ZUZAZ_VERSION
#define ZUZAZ_VERSION "1.0.0.0"
#endif

namespace zuzaz::machine {

QString formatHardwareAddress(const QString &qtHardwareAddress)
{
    const QStringList parts = qtHardwareAddress.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.size() != 6)
        return QString();
    QStringList out;
    for (const QString &p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok, 16);
        if (!ok || v < 0 || v > 255)
            return QString();
        out << QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
    }
    if (out.join(QString()) == QLatin1String("000000000000"))
        return QString();
    return out.join(QLatin1Char('-'));
}

QString networkCardAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &ni : interfaces) {
        const auto flags = ni.flags();
        if (flags.testFlag(QNetworkInterface::IsLoopBack) || !flags.testFlag(QNetworkInterface::IsUp))
            continue;
        const QString text = formatHardwareAddress(ni.hardwareAddress());
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

QString hostName()
{
    return QHostInfo::localHostName();
}

QString ipv4Address()
{
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    for (const QHostAddress &a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

QString executableVersion()
{
    return QStringLiteral(ZUZAZ_VERSION);
}

} // namespace zuzaz::machine
