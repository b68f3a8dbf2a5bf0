#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

TEST(ShellTablesTest, TemplateBuilds)
{
    test::TestDatabase db;
    EXPECT_NO_THROW(db.connection().execute(QStringLiteral("SELECT COUNT(*) FROM EMPRESA")));
}
