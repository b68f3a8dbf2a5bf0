#include "TestDatabase.h"
#include "LinhasGravadas.h"

#include "platform/db/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <stdexcept>

namespace zuzaz::test {

namespace {

QString scriptsHash(const QString &database)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Templates record the scripts applied to them: one made before they did is not reused.
    hash.addData(QByteArrayLiteral("registra-scripts-2"));
    for (const QString &file : db::schema::scriptFiles(database)) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            hash.addData(QFileInfo(file).fileName().toUtf8());
            hash.addData(f.readAll());
        }
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace

QString TestDatabase::templatePath(const QString &database)
{
    const QString cache = QDir::tempPath() + QStringLiteral("/zuzaz-test-templates");
    QDir().mkpath(cache);
    const QString path = cache + QStringLiteral("/%1-%2.fdb").arg(database, scriptsHash(database));
    if (QFileInfo::exists(path))
        return path;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.lock();
    if (!QFileInfo::exists(path)) {
        const QString building = path + QStringLiteral(".building.fdb");
        QFile::remove(building);
        db::ConnectionParams p;
        p.database = building;
        try {
            db::schema::create(p, database);
        } catch (const db::DbError &e) {
            throw std::runtime_error("template database: " + e.message().toStdString());
        }
        QFile::rename(building, path);
    }
    return path;
}

TestDatabase::TestDatabase(const QString &database)
{
    const QString source = templatePath(database);
    m_path = m_dir.path() + QStringLiteral("/test.fdb");
    if (!QFile::copy(source, m_path))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

TestDatabase::~TestDatabase()
{
    m_connection.reset();
}

QString TestDatabase::folder() const
{
    return m_dir.path();
}

db::ConnectionParams TestDatabase::params() const
{
    db::ConnectionParams p;
    p.database = m_path;
    return p;
}

db::Connection &TestDatabase::connection()
{
    if (!m_connection)
        m_connection = newConnection();
    return *m_connection;
}

std::unique_ptr<db::Connection> TestDatabase::newConnection() const
{
    auto c = std::make_unique<db::Connection>();
    c->open(params());
    return c;
}

QStringList linhas(db::Connection &c, const QString &sql)
{
    QStringList saida;
    for (const auto &linha : c.execute(sql).rows) {
        QStringList campos;
        for (const QVariant &v : linha)
            campos << (v.isNull() ? QStringLiteral("<null>") : textoExato(v).trimmed());
        saida << campos.join(QLatin1Char('|'));
    }
    return saida;
}

} // namespace zuzaz::test
