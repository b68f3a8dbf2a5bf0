#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace zuzaz::test {

// The bytes of a file (empty when it cannot be read).
inline QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Compares a written file's bytes with its golden copy `pasta`/`nome`, byte for byte. With
// ZUZAZ_UPDATE_GOLDEN=1 the copy is rewritten instead and the test fails to say so (each
// golden folder's README says how a change is accepted).
inline void comparaComGolden(const QByteArray &gerado, const QString &pasta, const QString &nome)
{
    const QString golden = pasta + QLatin1Char('/') + nome;
    if (qEnvironmentVariableIntValue("ZUZAZ_UPDATE_GOLDEN") == 1) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gerado);
        FAIL() << "golden file rewritten: " << golden.toStdString();
    }
    const QByteArray esperado = leArquivo(golden);
    ASSERT_FALSE(esperado.isEmpty()) << "missing golden file " << golden.toStdString();
    EXPECT_EQ(gerado, esperado);
}

} // namespace zuzaz::test
