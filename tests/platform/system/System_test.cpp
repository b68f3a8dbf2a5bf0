/*
 * Checks three separate helpers: the translation of Windows paths, a lock that one holder at a
 * time can have, and the text form of network addresses. The path tests steer the mapper through
 * VELMO_HOME, which belongs to the whole process, so it is set before and removed after use. The
 * lock tests work in a temporary directory of their own and so cannot collide with a running
 * program.
 */
#include "platform/system/MachineInfo.h"
#include "platform/system/PathMapper.h"
#include "platform/system/SingleInstance.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// The root is a fixed text and the tests compare strings only, so the folder need not exist.
class PathMapping : public ::testing::Test {
protected:
    void SetUp() override { qputenv("VELMO_HOME", "/opt/velmo"); }
    void TearDown() override { qunsetenv("VELMO_HOME"); }
};

TEST_F(PathMapping, VelmoRootsGoToTheInstallRoot)
{
    EXPECT_EQ(paths::mapPath(QStringLiteral("C:\\Velmo\\ATZ_BANCO.TXT")), QStringLiteral("/opt/velmo/ATZ_BANCO.TXT"));
    EXPECT_EQ(paths::mapPath(QStringLiteral("D:\\Velmo\\ZUZAZ\\AJUDAS\\AJUDAS.HLP")),
              QStringLiteral("/opt/velmo/ZUZAZ/AJUDAS/AJUDAS.HLP"));
    // Drive and root are recognised whatever their case, while the remainder keeps the spelling it
    // was given.
    EXPECT_EQ(paths::mapPath(QStringLiteral("c:\\velmo\\mostra.txt")), QStringLiteral("/opt/velmo/mostra.txt"));
    EXPECT_EQ(paths::mapPath(QStringLiteral("C:\\VELMO")), QStringLiteral("/opt/velmo"));
    // a folder that only begins with the same letters is not the root
    EXPECT_EQ(paths::mapPath(QStringLiteral("C:\\Velmo2\\x.txt")), QStringLiteral("/Velmo2/x.txt"));
    // Without a drive or root only the separators change; the install root is not put in front.
    EXPECT_EQ(paths::mapPath(QStringLiteral("relativo\\arq.txt")), QStringLiteral("relativo/arq.txt"));
}

// One folder whatever the case it is written in: a folder that exists is reached under its
// own spelling, as on Windows; what does not exist yet keeps the spelling given.
TEST(PathMappingCase, ExistingFoldersAreFoundWhateverTheirCase)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    qputenv("VELMO_HOME", raiz.path().toUtf8());
    ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("ZUZAZ/BANCO")));
    // In the second row "banco" is found on disk as BANCO, but CRED.REM does not exist and keeps
    // its spelling. The third row shows that a closing separator survives, and the last that the
    // bare root adds nothing.
    const struct {
        const char *windows, *aqui;
    } casos[] = {{"C:\\Velmo\\Zuzaz", "/ZUZAZ"},
                 {"C:\\VELMO\\ZUZAZ\\banco\\CRED.REM", "/ZUZAZ/BANCO/CRED.REM"},
                 {"C:\\velmo\\zuzaz\\", "/ZUZAZ/"},
                 {"C:\\Velmo\\Novo\\Sub", "/Novo/Sub"},
                 {"C:\\Velmo", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(paths::mapPath(QString::fromLatin1(c.windows)), raiz.path() + QString::fromLatin1(c.aqui))
            << c.windows;
    qunsetenv("VELMO_HOME");
}

TEST_F(PathMapping, DatabasePaths)
{
    // An empty host, the word "local" and no host at all mean the same thing: the file is on this
    // machine, so its path goes through the root mapping.
    EXPECT_EQ(paths::mapDatabasePath(QStringLiteral(":C:\\Velmo\\DEMO\\DAVRIN.FDB")),
              QStringLiteral("/opt/velmo/DEMO/DAVRIN.FDB"));
    EXPECT_EQ(paths::mapDatabasePath(QStringLiteral("local:C:\\Velmo\\DEMO\\DAVRIN.FDB")),
              QStringLiteral("/opt/velmo/DEMO/DAVRIN.FDB"));
    EXPECT_EQ(paths::mapDatabasePath(QStringLiteral("C:\\Velmo\\DEMO\\DAVRIN.FDB")),
              QStringLiteral("/opt/velmo/DEMO/DAVRIN.FDB"));
    // With a server named, the path belongs to that machine and must not be mapped to the local
    // root.
    EXPECT_EQ(paths::mapDatabasePath(QStringLiteral("servidor:/dados/DAVRIN.FDB")),
              QStringLiteral("servidor:/dados/DAVRIN.FDB"));
    EXPECT_EQ(paths::mapDatabasePath(QStringLiteral("servidor:ZUZAZ")), QStringLiteral("servidor:ZUZAZ"));
    // A server on a port of its own; the client folder written with backslashes.
    EXPECT_EQ(paths::mapDatabasePath(QStringLiteral("127.0.0.1/30517:/srv/zuzaz/CLI01\\DAVRIN.FDB")),
              QStringLiteral("127.0.0.1/30517:/srv/zuzaz/CLI01/DAVRIN.FDB"));
    // A drive letter after the host marks a Windows path on the server, so its backslashes stay,
    // unlike those in the case above.
    EXPECT_EQ(paths::mapDatabasePath(QStringLiteral("srv/3051:C:\\Velmo\\CLI01\\DAVRIN.FDB")),
              QStringLiteral("srv/3051:C:\\Velmo\\CLI01\\DAVRIN.FDB"));
}

TEST(SingleInstanceLock, RefusesASecondHolder)
{
    QTemporaryDir dir;
    SingleInstance first(SingleInstance::MutexName, dir.path());
    ASSERT_TRUE(first.tryAcquire());
    // Same name and same directory are what make the two compete. The first holder is still in
    // scope here, so the refusal is expected even inside one process.
    SingleInstance second(SingleInstance::MutexName, dir.path());
    EXPECT_FALSE(second.tryAcquire());
}

TEST(SingleInstanceLock, IsFreeAgainAfterTheHolderEnds)
{
    QTemporaryDir dir;
    {
        // Leaving the block destroys the holder without an explicit release, so the destructor
        // alone has to free the lock.
        SingleInstance first(SingleInstance::MutexName, dir.path());
        ASSERT_TRUE(first.tryAcquire());
    }
    SingleInstance next(SingleInstance::MutexName, dir.path());
    EXPECT_TRUE(next.tryAcquire());
}

TEST(MachineInfoTest, HardwareAddressTextForm)
{
    EXPECT_EQ(machine::formatHardwareAddress(QStringLiteral("00:1a:2b:3c:4d:5e")), QStringLiteral("00-1A-2B-3C-4D-5E"));
    EXPECT_EQ(machine::formatHardwareAddress(QStringLiteral("00:00:00:00:00:00")), QString());
    EXPECT_EQ(machine::formatHardwareAddress(QString()), QString());
    // The address depends on the machine, so only its shape is checked. An empty text splits into
    // one part and would fail, so the helper has to return a dotted form even where there is no
    // network.
    const QString ip = machine::ipv4Address();
    EXPECT_EQ(ip.split(QLatin1Char('.')).size(), 4);
}

} // namespace
