#include "DBGridModel.h"
#include "platform/textfile/CaracteresProibidos.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/EditMask.h"

namespace zuzaz {

DBGridModel::DBGridModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void DBGridModel::setSource(DataSource *source)
{
    beginResetModel();
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            if (!m_resetting) {
                m_resetting = true;
                beginResetModel();
            }
        });
        m_connections << connect(source, &QAbstractItemModel::modelReset, this, [this] {
            if (m_resetting) {
                m_resetting = false;
                endResetModel();
            }
        });
        // Row and layout changes are followed as a whole: the rows are the dataset's.
        auto begin = [this] {
            if (!m_resetting) {
                m_resetting = true;
                beginResetModel();
            }
        };
        auto end = [this] {
            if (m_resetting) {
                m_resetting = false;
                endResetModel();
            }
        };
        m_connections << connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
        m_connections << connect(source, &QAbstractItemModel::layoutChanged, this, end);
        // Rows appended (read on demand) are inserted: the grid keeps its place and its row.
        m_connections << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                 [this](const QModelIndex &, int first, int last) {
                                     if (!m_resetting)
                                         beginInsertRows(QModelIndex(), first, last);
                                 });
        m_connections << connect(source, &QAbstractItemModel::rowsInserted, this, [this] {
            if (!m_resetting)
                endInsertRows();
        });
        m_connections << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
        m_connections << connect(source, &QAbstractItemModel::rowsRemoved, this, end);
        m_connections << connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this, begin);
        m_connections << connect(source, &QAbstractItemModel::columnsInserted, this, end);
        m_connections << connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this, begin);
        m_connections << connect(source, &QAbstractItemModel::columnsRemoved, this, end);
        m_connections << connect(source, &QAbstractItemModel::dataChanged, this,
                                 [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                                     if (m_resetting || columnCount() == 0)
                                         return;
                                     emit dataChanged(index(topLeft.row(), 0),
                                                      index(bottomRight.row(), columnCount() - 1));
                                 });
        m_connections << connect(source, &QAbstractItemModel::headerDataChanged, this,
                                 [this] { emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1)); });
    }
    endResetModel();
}

bool DBGridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_source && m_source->canFetchMore(QModelIndex());
}

void DBGridModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_source->fetchMore(QModelIndex());
}

void DBGridModel::setColumns(const std::vector<DBGridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

int DBGridModel::fieldIndexAt(int column) const
{
    if (!m_source || column < 0)
        return -1;
    ClientDataSet *ds = m_source->dataSet();
    if (!ds || !ds->active())
        return -1;
    if (m_columns.empty()) {
        const Field *f = m_source->fieldAt(column);
        return f ? f->fieldNo() - 1 : -1;
    }
    if (column >= int(m_columns.size()))
        return -1;
    const Field *f = ds->findField(m_columns[size_t(column)].fieldName);
    return f && f->fieldNo() > 0 ? f->fieldNo() - 1 : -1;
}

Field *DBGridModel::fieldAt(int column) const
{
    const int i = fieldIndexAt(column);
    return i >= 0 ? &m_source->dataSet()->field(i) : nullptr;
}

DBGridColumn DBGridModel::columnAt(int column) const
{
    DBGridColumn c;
    if (!m_columns.empty() && column >= 0 && column < int(m_columns.size()))
        c = m_columns[size_t(column)];
    if (const Field *f = fieldAt(column)) {
        if (c.fieldName.isEmpty())
            c.fieldName = f->fieldName();
        if (c.title.isEmpty())
            c.title = f->displayLabel();
        if (!c.alignment)
            c.alignment = f->alignment();
    }
    return c;
}

int DBGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_source ? 0 : m_source->rowCount();
}

int DBGridModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_source)
        return 0;
    return m_columns.empty() ? m_source->columnCount() : int(m_columns.size());
}

QVariant DBGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const int fi = fieldIndexAt(index.column());
    if (fi < 0)
        return QVariant();
    ClientDataSet *ds = m_source->dataSet();
    const Field &f = ds->field(fi);
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = ds->displayTextAt(index.row(), fi);
        if ((f.dataType() == FieldType::String || f.dataType() == FieldType::FixedChar) && !f.editMask().isEmpty()
            && !f.onGetText)
            return EditMask(f.editMask()).formatText(text);
        return text;
    }
    case Qt::EditRole: {
        QString text;
        ds->withRow(index.row(), [&] { text = f.text(); });
        return text;
    }
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_columns.empty() || !m_columns[size_t(index.column())].alignment
                                    ? f.alignment()
                                    : m_columns[size_t(index.column())].alignment;
        return QVariant(int((a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter));
    }
    case DataSource::FieldRole:
        return ds->valueAt(index.row(), fi);
    case DataSource::FieldNameRole:
        return f.fieldName();
    default:
        return QVariant();
    }
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return columnAt(section).title;
    case DataSource::FieldNameRole:
        return columnAt(section).fieldName;
    case Qt::TextAlignmentRole:
        return QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    const Field *f = fieldAt(index.column());
    if (!f || m_readOnly || f->readOnly() || f->isCalculated())
        return fl;
    if (!m_columns.empty() && m_columns[size_t(index.column())].readOnly)
        return fl;
    return fl | Qt::ItemIsEditable;
}

bool DBGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !(flags(index) & Qt::ItemIsEditable) || !m_source)
        return false;
    Field *f = fieldAt(index.column());
    const int sourceColumn = f ? m_source->columnOf(f->fieldName()) : -1;
    if (sourceColumn < 0)
        return false;
    // A control character or a file layout's separator never reaches a stored text.
    if (role == Qt::EditRole && f->dataType() != FieldType::Memo && value.typeId() == QMetaType::QString)
        if (const QString recusa = TextoCaractereProibido(f->displayLabel(), value.toString(), SeparadoresDigitacao);
            !recusa.isEmpty())
            throw DataSetError(recusa);
    return m_source->setData(m_source->index(index.row(), sourceColumn), value, role);
}

} // namespace zuzaz
