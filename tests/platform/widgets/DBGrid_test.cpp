#include "WidgetTestSupport.h"

#include "support/ScriptedPrompter.h"
#include "platform/widgets/DBGrid.h"

#include <QHeaderView>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.add(30, QStringLiteral("CARLOS"));
        data.add(10, QStringLiteral("ANA"));
        data.add(20, QStringLiteral("BEATRIZ"));
        data.add(40, QStringLiteral("DANIEL"));
        data.cds.first();
        grid.setDataSource(&data.ds);
        grid.addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
        grid.addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 200);
        grid.addColumn(QStringLiteral("UF"), QStringLiteral("UF"), 40, false);
        grid.resize(400, 200);
    }

    QString nome() { return data[QStringLiteral("NOME")].asString(); }
    int selectedRow() const { return grid.selectionModel()->currentIndex().row(); }

    test::ScopedPrompter prompter;
    test::Pessoas data;
    DBGrid grid;
};

TEST_F(Grid, ShowsTheConfiguredColumnsWithTitlesWidthsAndHiddenOnes)
{
    QAbstractItemModel *m = grid.model();
    EXPECT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(grid.columnWidth(1), 200);
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);  // read-only by default
}

// A column reads whole: the width a screen gives grows to its title, and a date column is as
// wide as a date even while its rows hold none (the new row a clerk is keying).
TEST_F(Grid, ColumnsGrowToTheirTitleAndToAWholeDate)
{
    test::Pessoas vazias;
    DBGrid g(&vazias.ds);
    g.setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 200},
                  {QStringLiteral("RECFGTS"), QStringLiteral("Meses FGTS recolhidos"), 30},
                  {QStringLiteral("DNASCTO"), QStringLiteral("Até")}});
    vazias.cds.append();  // keyed, not yet posted: no date in the rows
    const auto cabe = [&](int coluna, const QString &texto, QFontMetrics fm) {
        return fm.horizontalAdvance(texto) + 8 <= g.columnWidth(coluna);
    };
    EXPECT_EQ(g.columnWidth(0), 200) << "a wide enough width stays";
    EXPECT_TRUE(cabe(1, QStringLiteral("Meses FGTS recolhidos"), g.horizontalHeader()->fontMetrics()));
    EXPECT_TRUE(cabe(2, QStringLiteral("31/12/2026"), g.fontMetrics()));
}

TEST_F(Grid, CurrentRowFollowsTheDataSetBothWays)
{
    EXPECT_EQ(selectedRow(), 0);
    data.cds.last();
    EXPECT_EQ(selectedRow(), 3);

    grid.selectionModel()->setCurrentIndex(grid.model()->index(1, 1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(data.cds.recNo(), 2);
    EXPECT_EQ(nome(), QStringLiteral("ANA"));

    // A move the dataset refuses leaves the grid on the dataset's row.
    data.cds.beforeScroll = [](ClientDataSet &) { throw Abort(); };
    grid.selectionModel()->setCurrentIndex(grid.model()->index(3, 1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(data.cds.recNo(), 2);
    EXPECT_EQ(selectedRow(), 1);
    data.cds.beforeScroll = nullptr;

    // Reopening or re-sorting keeps the selection on the dataset's row.
    data.cds.setIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(nome(), QStringLiteral("ANA"));
    EXPECT_EQ(selectedRow(), data.cds.recNo() - 1);
}

TEST_F(Grid, TitleClickSortsByTheColumnAndLocalizarMovesToTheNearestKey)
{
    grid.setColumnSearch(true);
    int titles = 0;
    QObject::connect(&grid, &DBGrid::titleClicked, [&] { ++titles; });
    prompter->answerInput(QStringLiteral("be"));
    grid.horizontalHeader()->sectionClicked(1);  // as a click on "Nome" does
    ASSERT_EQ(titles, 1);
    EXPECT_EQ(data.cds.indexFieldNames(), QStringLiteral("NOME"));
    ASSERT_EQ(prompter->questions(), QStringList{QStringLiteral("Informe Nome")});
    EXPECT_EQ(nome(), QStringLiteral("BEATRIZ"));  // "BE" upper-cased
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), QStringLiteral("ANA"));

    // A text after every name goes to the last row; cancelling stays where it is.
    prompter->answerInput(QStringLiteral("zz"));
    grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(nome(), QStringLiteral("DANIEL"));
    prompter->answerInput(std::nullopt);
    grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(nome(), QStringLiteral("DANIEL"));

    // A number column searches by value: 25 finds 30, not the text "25".
    prompter->answerInput(QStringLiteral("25"));
    grid.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(data.cds.indexFieldNames(), QStringLiteral("CODIGO"));
    EXPECT_EQ(nome(), QStringLiteral("CARLOS"));
    // Letters for a number: a message, no move.
    prompter->answerInput(QStringLiteral("abc"));
    grid.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(nome(), QStringLiteral("CARLOS"));
    ASSERT_FALSE(prompter->messages().isEmpty());
    EXPECT_TRUE(prompter->messages().last().contains(QStringLiteral("'abc'")));
}

TEST_F(Grid, WithoutColumnSearchATitleClickOnlySignals)
{
    int titles = 0;
    QObject::connect(&grid, &DBGrid::titleClicked, [&] { ++titles; });
    grid.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(titles, 1);
    EXPECT_TRUE(prompter->questions().isEmpty());
}

TEST_F(Grid, DoubleClickMovesToTheRowAndSignals)
{
    int dbl = 0;
    QObject::connect(&grid, &DBGrid::rowDoubleClicked, [&] { ++dbl; });
    emit grid.doubleClicked(grid.model()->index(2, 0));
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(nome(), QStringLiteral("BEATRIZ"));
}

TEST_F(Grid, AutomaticColumnsFollowTheFieldsAndMasks)
{
    DBGrid all(&data.ds);
    data[QStringLiteral("NOME")].setDisplayLabel(QStringLiteral("Nome"));
    data[QStringLiteral("NUMCEP")].setEditMask(QStringLiteral("00000-000;0;_"));
    data[QStringLiteral("OBS")].setVisible(false);
    data.cds.close();
    data.cds.createDataSet();
    data.add(1, QStringLiteral("ANA"));
    data.cds.edit();
    data[QStringLiteral("NUMCEP")].setAsString(QStringLiteral("40000100"));
    data.cds.post();

    QAbstractItemModel *m = all.model();
    const int nomeCol = all.columnOf(QStringLiteral("NOME"));
    const int cepCol = all.columnOf(QStringLiteral("NUMCEP"));
    ASSERT_GE(nomeCol, 0);
    ASSERT_GE(cepCol, 0);
    EXPECT_EQ(all.columnOf(QStringLiteral("OBS")), -1);
    EXPECT_EQ(m->headerData(nomeCol, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(m->data(m->index(0, cepCol)).toString(), QStringLiteral("40000-100"));
}

TEST_F(Grid, EditableGridWritesCellsWhileEditing)
{
    grid.setReadOnly(false);
    QAbstractItemModel *m = grid.model();
    data.cds.edit();
    EXPECT_TRUE(m->setData(m->index(0, 1), QStringLiteral("CARLA")));
    EXPECT_EQ(nome(), QStringLiteral("CARLA"));
}

} // namespace
