/*
 * Checks the item model that shows a dataset in a Qt grid, using three rows in memory and no
 * database. Changes run both ways: moving or editing the dataset makes the model signal its views,
 * while setCurrentRow and setData on the model move or edit the dataset. The tests count those
 * signals as well as the values, since extra resets would disturb a view.
 */
#include "platform/dataset/DataSource.h"

#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class DataSourceTest : public ::testing::Test {
protected:
    // Fields are defined and given their display settings before createDataSet, and rows follow.
    // Appending leaves the cursor on the last row, so first() puts it where the tests expect to
    // start.
    void SetUp() override
    {
        ds.addFieldDef(QStringLiteral("CODIGO"), FieldType::Integer);
        ds.addFieldDef(QStringLiteral("NOME"), FieldType::String, 30);
        ds.addFieldDef(QStringLiteral("SALARIO"), FieldType::Currency, 2);
        ds.addFieldDef(QStringLiteral("ADMISSAO"), FieldType::Date);
        ds.addFieldDef(QStringLiteral("INTERNO"), FieldType::Integer);
        ds.persistentField(QStringLiteral("NOME")).setDisplayLabel(QStringLiteral("Nome do Funcionário"));
        ds.persistentField(QStringLiteral("NOME")).setDisplayWidth(35);
        ds.persistentField(QStringLiteral("INTERNO")).setVisible(false);
        ds.createDataSet();
        const char *nomes[] = {"ANA", "BRUNO", "CARLA"};
        for (int i = 0; i < 3; ++i) {
            ds.append();
            ds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(i + 1);
            ds.fieldByName(QStringLiteral("NOME")).setAsString(QString::fromLatin1(nomes[i]));
            ds.fieldByName(QStringLiteral("SALARIO")).setAsString(QStringLiteral("1234,5"));
            ds.fieldByName(QStringLiteral("ADMISSAO")).setAsDate(QDate(2020, 1, i + 1));
            ds.post();
        }
        ds.first();
    }
    ClientDataSet ds{QStringLiteral("CDS_Funcionarios")};
};

TEST_F(DataSourceTest, ModelShowsVisibleFieldsWithLabelsAndFormats)
{
    DataSource source(&ds);
    EXPECT_EQ(source.rowCount(), 3);
    // Five fields less the hidden INTERNO leave four columns: CODIGO 0, NOME 1, SALARIO 2 and
    // ADMISSAO 3.
    EXPECT_EQ(source.columnCount(), 4);
    EXPECT_EQ(source.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome do Funcionário"));
    EXPECT_EQ(source.headerData(1, Qt::Horizontal, DataSource::DisplayWidthRole).toInt(), 35);
    EXPECT_EQ(source.data(source.index(2, 1)).toString(), QStringLiteral("CARLA"));
    EXPECT_EQ(source.data(source.index(2, 2)).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(source.data(source.index(2, 3)).toString(), QStringLiteral("03/01/2020"));
    EXPECT_EQ(source.data(source.index(2, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
    // The lookup ignores letter case, and a hidden field has no column, hence -1.
    EXPECT_EQ(source.columnOf(QStringLiteral("admissao")), 3);
    EXPECT_EQ(source.columnOf(QStringLiteral("INTERNO")), -1);
    // Reading a grid row does not move the dataset.
    EXPECT_EQ(ds.recNo(), 1);
}

TEST_F(DataSourceTest, CurrentRowFollowsTheDataSetAndTheView)
{
    DataSource source(&ds);
    std::vector<int> rows;
    QObject::connect(&source, &DataSource::currentRowChanged, [&](int r) { rows.push_back(r); });
    int scrolls = 0;
    // Counts cursor moves from either side: last() on the dataset is one, setCurrentRow(0) on the
    // model the other.
    ds.afterScroll = [&](ClientDataSet &) { ++scrolls; };
    ds.last();
    EXPECT_EQ(source.currentRow(), 2);
    source.setCurrentRow(0);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ANA"));
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(rows, (std::vector<int>{2, 0}));

    // A long walk with controls disabled: the view hears nothing until the end.
    int resets = 0;
    QObject::connect(&source, &QAbstractItemModel::modelReset, [&] { ++resets; });
    rows.clear();
    ds.disableControls();
    for (ds.first(); !ds.eof(); ds.next()) {
    }
    // Filtering while controls are disabled changes the row set as well as the cursor. Both reach
    // the view as a single reset on enableControls, with codes 2 and 3 left.
    ds.setFilter(QStringLiteral("CODIGO > 1"));
    ds.setFiltered(true);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(resets, 0);
    ds.enableControls();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(source.rowCount(), 2);
}

TEST_F(DataSourceTest, EditingThroughTheModel)
{
    test::ScopedPrompter prompter;
    DataSource source(&ds);
    // Without auto-edit the grid cannot put the dataset into Edit.
    EXPECT_FALSE(source.setData(source.index(1, 1), QStringLiteral("BRUNA")));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.recNo(), 2);  // but the click moved the cursor
    source.setAutoEdit(true);
    int changed = 0;
    QObject::connect(&source, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    EXPECT_TRUE(source.setData(source.index(1, 1), QStringLiteral("BRUNA")));
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(source.data(source.index(1, 1)).toString(), QStringLiteral("BRUNA"));
    // Only a lower bound: one edit may be reported through more than one dataChanged signal.
    EXPECT_GE(changed, 1);
    // A bad value is refused with a message, an aborting validation quietly.
    EXPECT_FALSE(source.setData(source.index(1, 3), QStringLiteral("32/13/2020")));
    // The model must turn the Abort into a false result; if it escaped setData, the test would end
    // there.
    ds.fieldByName(QStringLiteral("SALARIO")).onValidate = [](Field &) { throw Abort{}; };
    EXPECT_FALSE(source.setData(source.index(1, 2), QStringLiteral("10")));
    int resets = 0;
    QObject::connect(&source, &QAbstractItemModel::modelReset, [&] { ++resets; });
    ds.post();
    EXPECT_EQ(resets, 0);  // a post keeps the grid's scroll position and selection
    // Neither refused value was kept. asString gives the plain 1234,5, whereas the grid shows
    // 1.234,50.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SALARIO")).asString(), QStringLiteral("1234,5"));
    // The row being inserted shows in the grid.
    ds.append();
    // The new row counts before it is posted, so the view can edit it; cancel takes it out again.
    EXPECT_EQ(source.rowCount(), 4);
    EXPECT_EQ(source.currentRow(), 3);
    ds.cancel();
    EXPECT_EQ(source.rowCount(), 3);
}

} // namespace
