#include "data/RotinasSistema.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

TEST(CriaPasta, CreatesOneLevelOnly)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString nova = raiz.filePath(QStringLiteral("Backup"));
    EXPECT_TRUE(CriaPasta(nova));
    EXPECT_TRUE(QFileInfo(nova).isDir());
    // An existing folder is left as it is.
    EXPECT_TRUE(CriaPasta(nova));
    // A missing parent makes the creation fail, without creating the parent.
    const QString funda = raiz.filePath(QStringLiteral("Falta/Pasta"));
    EXPECT_FALSE(CriaPasta(funda));
    EXPECT_FALSE(QFileInfo(raiz.filePath(QStringLiteral("Falta"))).exists());
    EXPECT_FALSE(CriaPasta(QString()));
}

TEST(MachineRoutines, AddressForms)
{
    const QString mac = EnderecoMAC();
    if (!mac.isEmpty()) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{2}-){5}[0-9A-F]{2}$")).match(mac).hasMatch())
            << mac.toStdString();
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}$)")).match(IPLocal()).hasMatch())
        << IPLocal().toStdString();
    EXPECT_FALSE(NomeMaquina().isEmpty());
}

} // namespace
