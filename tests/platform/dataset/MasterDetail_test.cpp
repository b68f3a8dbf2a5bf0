#include "DataSetFixture.h"

#include "platform/dataset/ClientDataSet.h"

using namespace zuzaz;

namespace {

class MasterDetailTest : public test::DataSetTest {
protected:
    void SetUp() override
    {
        createEmployees();
        conn().execute(QStringLiteral("CREATE TABLE TDS_DEP (MATFUN INTEGER, EMPRESA INTEGER, SEQ INTEGER, NOME VARCHAR(30))"));
        const int deps[][3] = {{1, 1, 1}, {1, 1, 2}, {3, 1, 1}, {5, 2, 1}, {5, 2, 2}, {5, 2, 3}};
        for (const auto &d : deps)
            conn().execute(QStringLiteral("INSERT INTO TDS_DEP VALUES (?, ?, ?, ?)"),
                           {d[0], d[1], d[2], QStringLiteral("DEP %1.%2").arg(d[0]).arg(d[2])});
        master.setConnection(&conn());
        master.setCommandText(QStringLiteral("SELECT * FROM TDS_FUNC ORDER BY CODIGO"));
        detail.setConnection(&conn());
        detail.setCommandText(QStringLiteral("SELECT * FROM TDS_DEP WHERE MATFUN = :WMAT AND EMPRESA = :WEMP ORDER BY SEQ"));
        detail.setKeyFields(QStringLiteral("MATFUN;EMPRESA;SEQ"));
    }
    ClientDataSet master{QStringLiteral("CDS_Funcionarios")};
    ClientDataSet detail{QStringLiteral("CDS_Depend")};
};

TEST_F(MasterDetailTest, DetailIsRefetchedOnEveryMasterMove)
{
    detail.setMasterSource(&master, QStringLiteral("CODIGO;EMP"), QStringLiteral("WMAT;WEMP"));
    master.open();
    detail.open();  // takes the master's current row
    EXPECT_EQ(detail.recordCount(), 2);
    // A screen reading the detail in the master's after-scroll hook sees the new rows.
    QStringList seen;
    master.afterScroll = [&](ClientDataSet &m) {
        if (!m.eof())
            seen << QStringLiteral("%1:%2").arg(m.fieldByName(QStringLiteral("CODIGO")).asInteger()).arg(detail.recordCount());
    };
    for (master.first(); !master.eof(); master.next()) {
    }
    EXPECT_EQ(seen, (QStringList{"1:2", "2:0", "3:1", "4:0", "5:3"}));
    ASSERT_TRUE(master.locate(QStringLiteral("CODIGO"), {3}));
    EXPECT_EQ(column(detail, QStringLiteral("NOME")), QStringList{"DEP 3.1"});

    // Refresh of the master refetches too.
    conn().execute(QStringLiteral("INSERT INTO TDS_DEP VALUES (3, 1, 2, 'DEP 3.2')"));
    master.refresh();
    EXPECT_EQ(detail.recordCount(), 2);
}

TEST_F(MasterDetailTest, SameNamesWhenNoParametersAreMappedAndClosedDetailFollowsLater)
{
    detail.setCommandText(QStringLiteral("SELECT * FROM TDS_DEP WHERE MATFUN = :CODIGO AND EMPRESA = :EMP"));
    detail.setMasterSource(&master, QStringLiteral("CODIGO;EMP"));
    master.open();
    master.last();
    EXPECT_EQ(detail.paramByName(QStringLiteral("CODIGO")).value().toInt(), 5);
    detail.open();
    EXPECT_EQ(detail.recordCount(), 3);
    master.first();
    EXPECT_EQ(detail.recordCount(), 2);
    // Inserting a master row: the detail is empty for it.
    master.append();
    EXPECT_EQ(detail.recordCount(), 0);
    master.cancel();
    EXPECT_EQ(detail.recordCount(), 3);
}

TEST_F(MasterDetailTest, PendingDetailChangesAreNotDroppedSilently)
{
    detail.setMasterSource(&master, QStringLiteral("CODIGO;EMP"), QStringLiteral("WMAT;WEMP"));
    master.open();
    detail.open();
    detail.edit();
    detail.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ALTERADO"));
    detail.post();
    // Posting the master without touching its link fields leaves the detail alone.
    master.edit();
    master.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ANA M."));
    master.post();
    EXPECT_EQ(detail.changeCount(), 1);
    EXPECT_THROW(master.next(), DataSetError);
    detail.applyUpdates(0);
    master.first();
    master.next();
    EXPECT_EQ(detail.recordCount(), 0);
    EXPECT_EQ(conn().execute(QStringLiteral("SELECT COUNT(*) FROM TDS_DEP WHERE NOME = 'ALTERADO'")).rows[0][0].toInt(), 1);
}

TEST_F(MasterDetailTest, InMemoryDetailIsRestrictedByItsLinkFields)
{
    ClientDataSet items(QStringLiteral("CDS_RdeFerias"));
    items.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    items.addFieldDef(QStringLiteral("COD"), FieldType::FixedChar, 3);
    items.createDataSet();
    items.setMasterSource(&master, QStringLiteral("CODIGO"), QStringLiteral("MATFUN"));
    master.open();
    items.append();  // the link field takes the master's value
    items.fieldByName(QStringLiteral("COD")).setAsString(QStringLiteral("101"));
    items.post();
    EXPECT_EQ(items.fieldByName(QStringLiteral("MATFUN")).asInteger(), 1);
    master.next();
    EXPECT_EQ(items.recordCount(), 0);
    items.append();
    items.fieldByName(QStringLiteral("COD")).setAsString(QStringLiteral("102"));
    items.post();
    items.append();
    items.fieldByName(QStringLiteral("COD")).setAsString(QStringLiteral("103"));
    items.post();
    EXPECT_EQ(items.recordCount(), 2);
    master.first();
    EXPECT_EQ(column(items, QStringLiteral("COD")), QStringList{"101"});
}

} // namespace
