#include "Database.h"

#include "platform/system/PathMapper.h"

namespace zuzaz::db {

Database::Database(const QString &name)
    : m_name(name)
{
}

QString Database::resolvedPath() const
{
    return paths::mapDatabasePath(m_database);
}

void Database::connect()
{
    ConnectionParams p;
    p.database = resolvedPath();
    p.user = m_user;
    p.password = m_password;
    m_connection.open(p);
}

void Database::disconnect()
{
    m_connection.close();
}

} // namespace zuzaz::db
