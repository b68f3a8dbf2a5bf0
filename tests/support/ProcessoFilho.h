#pragma once

// This test program started again as a child process that runs one test and is killed
// (or kills itself) on purpose: the interruption tests.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>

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

// Starts the child on `teste` (a --gtest_filter) with the variables of `extra` added.
inline std::unique_ptr<QProcess> iniciaFilho(const QString &teste, const QProcessEnvironment &extra)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &k : extra.keys())
        env.insert(k, extra.value(k));
    isolaTravasFirebird(env);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + teste});
    p->waitForStarted();
    return p;
}

} // namespace zuzaz::test
