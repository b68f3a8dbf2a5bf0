/*
 * Gives database tests a connection, two small related tables with known rows, and a way to read a
 * dataset column as text. Googletest builds a new fixture object for each test, so the database
 * member is constructed anew as well. The tables appear only when a test or its SetUp calls
 * createEmployees.
 */
#pragma once

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace zuzaz::test {

// A fresh database with the small tables the dataset tests use (names start with TDS_
// so they never meet the system's own tables).
class DataSetTest : public ::testing::Test {
protected:
    TestDatabase database;
    db::Connection &conn() { return database.connection(); }

    // Tests count on these exact rows: codes 1 to 4 belong to company 1 and code 5 to company 2.
    // Changing a row changes the counts and texts they expect.
    void createEmployees()
    {
        conn().execute(QStringLiteral(
            "CREATE TABLE TDS_SETOR (CODIGO CHAR(6) NOT NULL PRIMARY KEY, NOMESETOR VARCHAR(40))"));
        conn().execute(QStringLiteral(
            "CREATE TABLE TDS_FUNC (CODIGO INTEGER NOT NULL, EMP INTEGER NOT NULL, NOME VARCHAR(50), "
            "SETOR CHAR(6), ADMISSAO DATE, SALARIO NUMERIC(18,4), CODAFT INTEGER, IMPRIM CHAR(1), "
            "OBS BLOB SUB_TYPE TEXT, PRIMARY KEY (CODIGO, EMP))"));
        const char *setores[][2] = {{"001001", "ADMINISTRAÇÃO"}, {"001002", "FINANÇAS"}, {"002001", "SAÚDE"}};
        for (auto &s : setores)
            conn().execute(QStringLiteral("INSERT INTO TDS_SETOR VALUES (?, ?)"),
                           {QString::fromUtf8(s[0]), QString::fromUtf8(s[1])});
        struct Row {
            int codigo, emp;
            const char *nome, *setor, *admissao, *salario;
            int codaft;
            const char *imprim;
        };
        const Row rows[] = {
            {1, 1, "ANA MARIA", "001001", "01/02/2020", "1500.5000", 0, "S"},
            {2, 1, "BRUNO D'ÁVILA", "001002", "15/03/2021", "2500.0000", 0, "N"},
            {3, 1, "CARLOS", "002001", "10/10/2019", "1800.2500", 5, "S"},
            {4, 1, "ÁLVARO", "001001", "05/05/2022", "3200.0000", 101, nullptr},
            {5, 2, "DANIELA", "001002", "20/06/2018", "1234.5678", 0, "S"},
        };
        // Values travel as parameters, so the apostrophe in BRUNO D'ÁVILA needs no escaping. Dates
        // are day-first text, 01/02/2020 being 1 February, and a null imprim becomes an SQL NULL.
        for (const Row &r : rows)
            conn().execute(QStringLiteral("INSERT INTO TDS_FUNC (CODIGO, EMP, NOME, SETOR, ADMISSAO, SALARIO, CODAFT, IMPRIM) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {r.codigo, r.emp, QString::fromUtf8(r.nome), QString::fromUtf8(r.setor),
                            QString::fromUtf8(r.admissao), QString::fromUtf8(r.salario), r.codaft,
                            r.imprim ? QVariant(QString::fromUtf8(r.imprim)) : QVariant()});
    }

    // Values of one field over the rows in the dataset's current order.
    static QStringList column(ClientDataSet &ds, const QString &field)
    {
        QStringList out;
        // The walk moves the cursor, so the place is remembered and restored while controls are
        // disabled. If the bookmark is no longer valid, the cursor stays where the walk ended.
        const Bookmark b = ds.bookmark();
        ds.disableControls();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(field).asString();
        if (b.isValid() && ds.bookmarkValid(b))
            ds.gotoBookmark(b);
        ds.enableControls();
        return out;
    }
};

} // namespace zuzaz::test
