#pragma once

#include "platform/dataset/DataSource.h"

#include "platform/widgets/DBGrid.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace zuzaz {

class DataSource;
class Field;

// The item model a DBGrid shows: the rows of its data source, the grid's columns (any
// field of the dataset, in the grid's order, with the grid's titles). Follows the data
// source's resets, row and value changes. Text fields with an edit mask show their value
// through the mask ("12345678" under "00000-000" shows "12345-678").
class DBGridModel : public QAbstractTableModel {
public:
    explicit DBGridModel(QObject *parent = nullptr);

    void setSource(DataSource *source);
    DataSource *source() const { return m_source; }
    // The grid's configured columns (empty = every column of the data source).
    void setColumns(const std::vector<DBGridColumn> &columns);
    void setReadOnly(bool on) { m_readOnly = on; }

    Field *fieldAt(int column) const;
    // The column's settings as shown (automatic columns filled from their fields).
    DBGridColumn columnAt(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // A dataset read on demand: the grid asks its source for more rows near the end.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    int fieldIndexAt(int column) const;  // index among the dataset's fields, -1 none

    QPointer<DataSource> m_source;
    QList<QMetaObject::Connection> m_connections;
    std::vector<DBGridColumn> m_columns;
    bool m_readOnly = true;
    bool m_resetting = false;
};

} // namespace zuzaz
