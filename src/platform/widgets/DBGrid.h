#pragma once

#include "platform/dataset/DataSource.h"

#include <QPointer>
#include <QString>
#include <QTableView>
#include <vector>

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGridModel;
class Field;

// One column of a grid: the field it shows, its title and width in pixels (0 = from the
// field's display width), hidden, read-only.
struct DBGridColumn {
    QString fieldName;
    QString title;  // empty = the field's display label
    int width = 0;
    bool visible = true;
    bool readOnly = false;
    Qt::Alignment alignment = {};  // empty = the field's
};

// The data-aware grid (the DBGrid of the screens): the rows of a data source in the
// dataset's order, one column per configured field (every visible field when no column
// is configured). The selected row and the dataset's current row follow each other both
// ways: a click moves the dataset (running its scroll hooks; a refused move leaves the
// grid on the dataset's row), a move by code moves the selection.
//
// Read-only by default (screens edit through their edit boxes); setReadOnly(false)
// lets cells be typed into while the dataset is in Edit/Insert (or its source edits
// automatically).
//
// A title click emits titleClicked(column); with setColumnSearch(true) it also runs the
// grid column search (LocalizaColuna below): the rows are ordered by that column and the
// user is asked what to look for.
class DBGrid : public QTableView {
    Q_OBJECT

public:
    explicit DBGrid(QWidget *parent = nullptr);
    explicit DBGrid(DataSource *source, QWidget *parent = nullptr);
    ~DBGrid() override;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    ClientDataSet *dataSet() const;

    // Columns, in order. Adding the first one replaces the automatic columns. Returns the
    // column's index.
    int addColumn(const QString &fieldName, const QString &title = QString(), int width = 0, bool visible = true);
    int addColumn(const DBGridColumn &column);
    void setColumns(const std::vector<DBGridColumn> &columns);
    void clearColumns();  // back to every visible field
    int columnCount() const;
    // The column's settings (configured or automatic).
    DBGridColumn column(int index) const;
    int columnOf(const QString &fieldName) const;  // -1 when not shown
    void setColumnVisible(int index, bool visible);
    void setColumnVisible(const QString &fieldName, bool visible);
    void setColumnTitle(int index, const QString &title);
    void setColumnWidth(int index, int width);
    // The field of a column (null while the dataset is closed).
    Field *columnField(int index) const;
    QString columnTitle(int index) const;

    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    // Whole rows are highlighted (the default) or single cells.
    void setRowSelect(bool on);
    // A title click runs LocalizaColuna on its column.
    void setColumnSearch(bool on) { m_columnSearch = on; }
    bool columnSearch() const { return m_columnSearch; }

    // The grid's row of the dataset's current row (-1 none).
    int currentRow() const;

signals:
    void titleClicked(int column);
    // A double click on a row (after the dataset moved to it).
    void rowDoubleClicked();
    // Enter pressed on a row.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void followDataSet();
    void rowSelected(int row);
    void applyColumnLayout();
    void titleClick(int column);

    QPointer<DataSource> m_source;
    DBGridModel *m_model;
    std::vector<DBGridColumn> m_columns;
    bool m_readOnly = true;
    bool m_columnSearch = false;
    bool m_syncing = false;
};

// The grid column search: orders the dataset by the field (its index field names), asks
// "Informe " + title in an input box titled "Localizar" (empty default) and, when the
// user confirms, moves to the first row whose field is at or after the typed text
// upper-cased (the last row when none is). True when the user confirmed. A text that the
// field's type cannot read (letters for a number) throws DataSetError.
bool LocalizaColuna(ClientDataSet &dataSet, const QString &fieldName, const QString &title);
// The same for a grid's column (its field and title).
bool LocalizaColuna(DBGrid &grid, int column);

} // namespace zuzaz
