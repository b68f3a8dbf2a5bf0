// One transaction over two databases (a change and its audit record kept apart):
// both keep its writes or neither does, whichever connection ends it.
#include "platform/db/FbConnection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class TransacaoDoisBancos : public ::testing::Test {
protected:
    test::TestDatabase principal{QStringLiteral("main")};
    test::TestDatabase outro{QStringLiteral("main")};
    db::Connection &a() { return principal.connection(); }
    db::Connection &b() { return outro.connection(); }

    // T exists in the first database and L in the second, so a statement sent to the wrong
    // connection fails instead of passing unnoticed. The constraints also supply the failures
    // provoked later: a duplicate ID in L and a NULL ID in T.
    void SetUp() override
    {
        a().execute(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"));
        b().execute(QStringLiteral("CREATE TABLE L (ID INTEGER NOT NULL PRIMARY KEY)"));
    }
    // Counted on attachments of their own: what another workstation sees.
    long long linhas(const test::TestDatabase &banco, const char *tabela)
    {
        auto c = banco.newConnection();
        return c->execute(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).rows[0][0].toLongLong();
    }
};

TEST_F(TransacaoDoisBancos, CommitKeepsBothAndEitherConnectionEndsIt)
{
    for (const bool pelaOutra : {false, true}) {
        SCOPED_TRACE(pelaOutra);
        a().startTransactionWith(b());
        EXPECT_TRUE(a().inTransaction());
        EXPECT_TRUE(b().inTransaction());
        EXPECT_EQ(a().transactionPartner(), &b());
        // The id doubles as the expected row count: the first pass inserts 1 and sees 0 rows
        // before the commit and 1 after; the second inserts 2 and sees 1, then 2.
        const int id = pelaOutra ? 2 : 1;
        a().execute(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {id});
        b().execute(QStringLiteral("INSERT INTO L (ID) VALUES (?)"), {id});
        EXPECT_EQ(linhas(principal, "T"), id - 1);  // nothing seen before the commit
        (pelaOutra ? b() : a()).commit();
        EXPECT_FALSE(a().inTransaction());
        EXPECT_FALSE(b().inTransaction());
        EXPECT_EQ(a().transactionPartner(), nullptr);
        EXPECT_EQ(linhas(principal, "T"), id);
        EXPECT_EQ(linhas(outro, "L"), id);
    }
    // each connection goes on with transactions of its own
    a().execute(QStringLiteral("INSERT INTO T (ID) VALUES (3)"));
    // No transaction was opened around the insert and no commit follows it, yet a separate
    // attachment must count the row, so such a statement has to commit by itself.
    EXPECT_EQ(linhas(principal, "T"), 3);
}

TEST_F(TransacaoDoisBancos, AFailureOnEitherSideLeavesBothUnchanged)
{
    // Stored before the scope opens, this row makes the later insert of 9 a duplicate and is the
    // one row expected in L at both checks.
    b().execute(QStringLiteral("INSERT INTO L (ID) VALUES (9)"));
    {
        db::TransactionScope t(a(), b());
        a().execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        // the second database refuses its write: the scope ends without a commit
        EXPECT_THROW(b().execute(QStringLiteral("INSERT INTO L (ID) VALUES (9)")), db::DbError);
    }
    EXPECT_FALSE(a().inTransaction());
    EXPECT_FALSE(b().inTransaction());
    EXPECT_EQ(linhas(principal, "T"), 0);
    EXPECT_EQ(linhas(outro, "L"), 1);

    {
        db::TransactionScope t(a(), b());
        b().execute(QStringLiteral("INSERT INTO L (ID) VALUES (10)"));
        EXPECT_THROW(a().execute(QStringLiteral("INSERT INTO T (ID) VALUES (NULL)")), db::DbError);
        // This ends the transaction while the scope is still alive, so the scope's destructor has
        // to cope with nothing left to roll back.
        b().rollback();
    }
    EXPECT_EQ(linhas(principal, "T"), 0);
    EXPECT_EQ(linhas(outro, "L"), 1);
}

TEST_F(TransacaoDoisBancos, WhatFollowsTheCommitRunsOnlyAfterIt)
{
    int depois = 0;
    a().startTransactionWith(b());
    // Registered on one connection and rolled back through the other, the action must still be
    // dropped.
    b().afterCommit([&] { ++depois; });
    a().rollback();
    EXPECT_EQ(depois, 0);

    a().startTransaction();
    a().afterCommit([&] { depois += 10; });
    a().commit();
    EXPECT_EQ(depois, 10);
    EXPECT_THROW(a().afterCommit([] {}), db::DbError);  // no transaction open
}

TEST_F(TransacaoDoisBancos, NotWhileEitherHasATransactionOpen)
{
    b().startTransaction();
    EXPECT_THROW(a().startTransactionWith(b()), db::DbError);
    b().rollback();
    // The refused call must not leave the first connection with a half-started transaction, or
    // this second attempt would throw too.
    a().startTransactionWith(b());
    a().commit();
}

} // namespace
