#pragma once

#include "platform/dataset/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace zuzaz {

// The data source (DS_X) over a client dataset: a Qt item model for grids and data-aware
// controls. Rows are the dataset's rows under its filter in index order; columns are its
// visible fields. The current row follows the dataset (any move) and the view
// (setCurrentRow moves the dataset), both ways.
//
// Roles: DisplayRole the field's displayText, EditRole its value (text fields) or
// editor text, TextAlignmentRole right for numbers; header DisplayRole the display
// label, DisplayWidthRole the width in characters, FieldNameRole the field name.
// While the dataset's controls are disabled the model does not follow it; it resets
// once when they are enabled again.
class DataSource : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role { DisplayWidthRole = Qt::UserRole + 1, FieldNameRole, FieldRole };

    explicit DataSource(ClientDataSet *dataSet = nullptr, QObject *parent = nullptr);

    ClientDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(ClientDataSet *dataSet);

    // When true, an edit through setData puts a browsing dataset into Edit first.
    // Off by default: screens call edit()/append() themselves.
    void setAutoEdit(bool on) { m_autoEdit = on; }
    bool autoEdit() const { return m_autoEdit; }

    int currentRow() const;       // 0-based view row of the dataset's cursor; -1 when none
    void setCurrentRow(int row);  // moves the dataset (runs its scroll hooks)
    // The field shown in a column, or null.
    Field *fieldAt(int column) const;
    int columnOf(const QString &fieldName) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // A dataset read on demand: the rows read so far are shown, and the view asks for more
    // as it scrolls near the end.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Moves to the row, enters Edit (autoEdit) and sets the field from the text; an
    // Abort or a refused value returns false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row);  // the dataset moved (not while controls are disabled)
    void stateChanged();              // the dataset's state changed
    void dataChange();                // a value of the current row changed

private:
    void reset();
    void followScroll();
    void followData();
    void rebuildColumns();
    void followFetch(bool atEnd);

    QPointer<ClientDataSet> m_dataSet;
    QList<QMetaObject::Connection> m_links;
    std::vector<int> m_columns;  // visible field indexes
    bool m_autoEdit = false;
    int m_lastRow = -1;
    int m_rowCount = 0;  // rows the views were last told about
};

} // namespace zuzaz
