#pragma once

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace zuzaz::test {

// Gives a child process killed on purpose Firebird lock tables of its own: a lock it
// held when killed (some are never given back by a dead owner) would otherwise hang
// every embedded attachment on the machine. It is dead before anyone opens its files.
inline void isolaTravasFirebird(QProcessEnvironment &env)
{
    static QTemporaryDir travas;
    static int filhos = 0;
    const QString trava = travas.filePath(QString::number(++filhos));
    QDir().mkpath(trava);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), trava);
}

} // namespace zuzaz::test
