#pragma once

#include "platform/db/FbConnection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace zuzaz::test {

// A fresh database for one test: a file copy of a template that is built from
// db/ once per run of the scripts (cached by their content, so separate test
// processes share it) and removed with the object.
class TestDatabase {
public:
    // database: the db/ folder name ("main", "out", "log").
    explicit TestDatabase(const QString &database = QStringLiteral("main"));
    ~TestDatabase();

    QString path() const { return m_path; }
    QString folder() const;
    db::ConnectionParams params() const;
    // An open connection to the copy (owned by this object).
    db::Connection &connection();
    // A second, independent attachment to the same copy.
    std::unique_ptr<db::Connection> newConnection() const;

    // The template file of a database, built when missing.
    static QString templatePath(const QString &database);

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<db::Connection> m_connection;
};

// The rows of a query as text, one "value|value|…" line a row (each as textoExato gives
// it, trimmed; NULL as "<null>"), for comparing a database before and after.
QStringList linhas(db::Connection &c, const QString &sql);

} // namespace zuzaz::test
