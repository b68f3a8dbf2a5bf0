// The statements a connection keeps prepared for reuse: the same text runs again
// without a new prepare, with its parameters bound anew each time, in any later
// transaction; reconnecting and schema changes drop them.

#include "platform/currency/Currency.h"
#include "platform/db/ComandosGuardados.h"
#include "platform/db/FbConnection.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::db::DbError;

namespace {

class ComandosGuardadosTest : public ::testing::Test {
protected:
    test::TestDatabase database;
    db::Connection &conn() { return database.connection(); }

    void SetUp() override
    {
        conn().execute(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V NUMERIC(18,4), "
                                      "NOME VARCHAR(40), D DATE)"));
    }
    long preparados() { return db::estatisticasComandos(conn()).preparados; }
    std::vector<QString> colunas(const db::QueryResult &r)
    {
        std::vector<QString> nomes;
        for (const auto &c : r.columns)
            nomes.push_back(c.name);
        return nomes;
    }
};

const QString Insere = QStringLiteral("INSERT INTO T (ID, V, NOME, D) VALUES (?, ?, ?, ?)");
const QString Le = QStringLiteral("SELECT V, NOME, D FROM T WHERE ID = ?");

TEST_F(ComandosGuardadosTest, OneTextIsPreparedOnceAndItsParametersAreBoundAnewEachRun)
{
    const long antes = preparados();
    // Each run binds values of other kinds to the same markers: a value, a NULL, text the
    // server converts, exact text, a Brazilian date and a QDate.
    const std::vector<std::vector<QVariant>> linhas = {
        {1, QVariant::fromValue(*Currency::parse(QStringLiteral("12.3456"))), QStringLiteral("ANA"),
         QDate(2026, 3, 31)},
        {2, QVariant(), QVariant(), QVariant()},
        {3, QStringLiteral("1.234,5"), QStringLiteral("JOÃO D'ÁVILA"), QStringLiteral("01/02/2026")},
        {4, 7, QStringLiteral(""), QDate(2026, 1, 1)},
        {5, 2.5, QStringLiteral("X"), QVariant()},
    };
    for (const auto &l : linhas)
        EXPECT_EQ(conn().execute(Insere, l).rowsAffected, 1);
    EXPECT_EQ(preparados() - antes, 1);

    const std::vector<std::vector<QVariant>> esperado = {
        {QVariant::fromValue(*Currency::parse(QStringLiteral("12.3456"))), QStringLiteral("ANA"), QDate(2026, 3, 31)},
        {QVariant(), QVariant(), QVariant()},
        {QVariant::fromValue(*Currency::parse(QStringLiteral("1234.5"))), QStringLiteral("JOÃO D'ÁVILA"),
         QDate(2026, 2, 1)},
        {QVariant::fromValue(Currency::fromInt(7)), QStringLiteral(""), QDate(2026, 1, 1)},
        {QVariant::fromValue(*Currency::parse(QStringLiteral("2.5"))), QStringLiteral("X"), QVariant()},
    };
    const long antesLeitura = preparados();
    // Read back in reverse, so every run of the query binds a different key.
    for (int id = 5; id >= 1; --id) {
        const auto r = conn().execute(Le, {id});
        ASSERT_EQ(r.rows.size(), 1u) << id;
        const auto &e = esperado[size_t(id - 1)];
        for (size_t k = 0; k < e.size(); ++k) {
            EXPECT_EQ(r.rows[0][k].isNull(), e[k].isNull()) << id << " " << k;
            if (!e[k].isNull())
                EXPECT_EQ(r.rows[0][k].toString(), e[k].toString()) << id << " " << k;
        }
        // the kept statement describes its columns the same way every time
        EXPECT_EQ(colunas(r), (std::vector<QString>{QStringLiteral("V"), QStringLiteral("NOME"), QStringLiteral("D")}));
        EXPECT_TRUE(r.columns[0].nullable);
    }
    EXPECT_EQ(preparados() - antesLeitura, 1);
    EXPECT_GE(db::estatisticasComandos(conn()).reaproveitados, 8);
}

TEST_F(ComandosGuardadosTest, AKeptStatementRunsInLaterTransactionsAndAfterARefusal)
{
    conn().execute(Insere, {1, 10, QStringLiteral("A"), QVariant()});
    const long antes = preparados();

    // refused (duplicate key): nothing written, the statement still serves
    EXPECT_THROW(conn().execute(Insere, {1, 11, QStringLiteral("B"), QVariant()}), DbError);
    conn().startTransaction();
    conn().execute(Insere, {2, 20, QStringLiteral("C"), QVariant()});
    EXPECT_EQ(conn().execute(Le, {2}).rows.size(), 1u);
    conn().rollback();
    EXPECT_TRUE(conn().execute(Le, {2}).rows.empty());
    {
        db::TransactionScope t(conn());
        conn().execute(Insere, {2, 21, QStringLiteral("D"), QVariant()});
        EXPECT_THROW(conn().execute(Insere, {2, 22, QStringLiteral("E"), QVariant()}), DbError);
        conn().execute(Insere, {3, 30, QStringLiteral("F"), QVariant()});
        t.commit();
    }
    EXPECT_EQ(conn().execute(Le, {2}).rows.at(0).at(1).toString(), QStringLiteral("D"));
    EXPECT_EQ(conn().execute(QStringLiteral("SELECT COUNT(*) FROM T")).rows[0][0].toInt(), 3);
    EXPECT_EQ(preparados() - antes, 2);  // the read and the count; the insert was kept
}

TEST_F(ComandosGuardadosTest, AQueryReadAgainStartsFromItsFirstRow)
{
    for (int id = 1; id <= 5; ++id)
        conn().execute(Insere, {id, id, QStringLiteral("N%1").arg(id), QVariant()});
    const QString todos = QStringLiteral("SELECT ID FROM T WHERE ID >= ? ORDER BY ID");
    for (int vez = 0; vez < 3; ++vez) {
        const auto r = conn().execute(todos, {2});
        ASSERT_EQ(r.rows.size(), 4u) << vez;
        EXPECT_EQ(r.rows.front()[0].toInt(), 2);
        EXPECT_EQ(r.rows.back()[0].toInt(), 5);
    }
    // a query that fails while it runs (a division by zero in the third row) leaves the
    // statement usable
    const QString divide = QStringLiteral("SELECT 10 / (ID - CAST(? AS INTEGER)) FROM T ORDER BY ID");
    EXPECT_THROW(conn().execute(divide, {3}), DbError);
    EXPECT_EQ(conn().execute(divide, {0}).rows.size(), 5u);
}

TEST_F(ComandosGuardadosTest, ReconnectingPreparesAgain)
{
    conn().execute(Insere, {1, 10, QStringLiteral("A"), QVariant()});
    EXPECT_GT(db::estatisticasComandos(conn()).guardados, 0);
    const db::ConnectionParams params = conn().params();
    conn().close();
    conn().open(params);
    EXPECT_EQ(db::estatisticasComandos(conn()).guardados, 0);
    const long antes = preparados();
    EXPECT_EQ(conn().execute(Le, {1}).rows.size(), 1u);
    conn().execute(Insere, {2, 20, QStringLiteral("B"), QVariant()});
    EXPECT_EQ(preparados() - antes, 2);
}

TEST_F(ComandosGuardadosTest, ASchemaChangeOnThisConnectionIsSeenByTheNextRun)
{
    conn().execute(Insere, {1, 10, QStringLiteral("A"), QVariant()});
    const QString tudo = QStringLiteral("SELECT * FROM T WHERE ID = ?");
    EXPECT_EQ(conn().execute(tudo, {1}).columns.size(), 4u);

    conn().execute(QStringLiteral("ALTER TABLE T ADD EXTRA VARCHAR(10) DEFAULT 'NOVO'"));
    EXPECT_EQ(db::estatisticasComandos(conn()).guardados, 0);
    const auto r = conn().execute(tudo, {1});
    ASSERT_EQ(r.columns.size(), 5u);
    EXPECT_EQ(r.columns[4].name, QStringLiteral("EXTRA"));

    // In one transaction: a table dropped and made again with other columns, and used at
    // once. The drop must not find the table in use by a kept statement.
    conn().startTransaction();
    conn().execute(QStringLiteral("DROP TABLE T"));
    conn().execute(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, OUTRA VARCHAR(5))"));
    conn().commit();
    conn().startTransaction();
    conn().execute(QStringLiteral("INSERT INTO T (ID, OUTRA) VALUES (?, ?)"), {7, QStringLiteral("OK")});
    conn().commit();
    const auto depois = conn().execute(tudo, {7});
    ASSERT_EQ(depois.columns.size(), 2u);
    EXPECT_EQ(depois.columns[1].name, QStringLiteral("OUTRA"));
    EXPECT_EQ(depois.rows.at(0).at(1).toString(), QStringLiteral("OK"));
}

TEST_F(ComandosGuardadosTest, AnotherAttachmentsSchemaChangeAfterForgettingTheKeptStatements)
{
    conn().execute(Insere, {1, 10, QStringLiteral("A"), QVariant()});
    const QString tudo = QStringLiteral("SELECT * FROM T WHERE ID = ?");
    EXPECT_EQ(conn().execute(tudo, {1}).columns.size(), 4u);

    auto outra = database.newConnection();
    outra->execute(QStringLiteral("ALTER TABLE T ADD EXTRA INTEGER DEFAULT 5"));
    // the kept statement still runs, as a statement prepared before the change does
    EXPECT_EQ(conn().execute(tudo, {1}).rows.size(), 1u);
    db::esqueceComandos(conn());
    const auto r = conn().execute(tudo, {1});
    ASSERT_EQ(r.columns.size(), 5u);
    EXPECT_EQ(r.columns[4].name, QStringLiteral("EXTRA"));
}

TEST_F(ComandosGuardadosTest, OnlyTheMostRecentTextsAreKept)
{
    for (int i = 0; i < 300; ++i)
        conn().execute(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i));
    EXPECT_EQ(db::estatisticasComandos(conn()).guardados, 256);
    const long antes = preparados();
    conn().execute(QStringLiteral("SELECT 299 FROM RDB$DATABASE"));
    EXPECT_EQ(preparados(), antes);
    conn().execute(QStringLiteral("SELECT 0 FROM RDB$DATABASE"));
    EXPECT_EQ(preparados(), antes + 1);
}

} // namespace
