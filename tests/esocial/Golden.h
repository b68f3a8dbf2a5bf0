#pragma once

// Compares a written file with its golden copy in tests/esocial/golden. With the
// environment variable ZUZAZ_ACEITA_GOLDEN=1 the golden copy is rewritten instead (see
// golden/README.md).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace zuzaz::test {

inline ::testing::AssertionResult confereGolden(const QString &nome, const QByteArray &escrito)
{
    const QString arquivo = QDir(QStringLiteral(ZUZAZ_GOLDEN_DIR)).filePath(nome);
    if (qEnvironmentVariable("ZUZAZ_ACEITA_GOLDEN") == QLatin1String("1")) {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ::testing::AssertionFailure() << "cannot write " << arquivo.toStdString();
        f.write(escrito);
        return ::testing::AssertionSuccess();
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "golden file missing: " << arquivo.toStdString();
    const QByteArray esperado = f.readAll();
    if (esperado == escrito)
        return ::testing::AssertionSuccess();
    const QList<QByteArray> a = esperado.split('\n'), b = escrito.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray la = i < a.size() ? a[i] : QByteArray("<end of file>");
        const QByteArray lb = i < b.size() ? b[i] : QByteArray("<end of file>");
        if (la != lb)
            return ::testing::AssertionFailure()
                << nome.toStdString() << " differs at line " << (i + 1) << ":\n  golden:  "
                << la.toHex(' ').toStdString() << " (" << la.toStdString() << ")\n  written: "
                << lb.toHex(' ').toStdString() << " (" << lb.toStdString() << ")";
    }
    return ::testing::AssertionFailure() << nome.toStdString() << " differs";
}

} // namespace zuzaz::test
