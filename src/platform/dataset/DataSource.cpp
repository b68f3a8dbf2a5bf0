/*
 * Presents a client dataset to Qt views as a flat table, turning dataset signals into model
 * signals and view edits into field writes. Cell values are read from the dataset on demand; the
 * model caches the column map, the last row number and the row count it last announced. Dataset
 * signals that arrive while controls are disabled are dropped, and controlsEnabled makes up for
 * them with a reset and a scroll notice. Fetched rows go through followFetch, cursor moves through
 * followScroll and value changes through followData. In the other direction, setCurrentRow and
 * setData move the dataset's cursor rather than one of their own.
 */
#include "platform/dataset/DataSource.h"

#include "platform/dataset/FieldValues.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

DataSource::DataSource(ClientDataSet *dataSet, QObject *parent) : QAbstractTableModel(parent)
{
    setDataSet(dataSet);
}

void DataSource::setDataSet(ClientDataSet *dataSet)
{
    beginResetModel();
    // The handlers read m_dataSet, not the sender, so a link left on the former dataset would act
    // on the new one, or on null.
    for (const auto &c : std::as_const(m_links))
        disconnect(c);
    m_links.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        m_links << connect(dataSet, &ClientDataSet::layoutReset, this, [this] {
            if (!m_dataSet->controlsDisabled())
                reset();
        });
        // The reset comes first, so the views know the rows before currentRowChanged names one of
        // them.
        m_links << connect(dataSet, &ClientDataSet::controlsEnabled, this, [this] {
            reset();
            followScroll();
        });
        m_links << connect(dataSet, &ClientDataSet::afterScrolled, this, [this] {
            if (!m_dataSet->controlsDisabled())
                followScroll();
        });
        m_links << connect(dataSet, &ClientDataSet::dataChanged, this, [this] {
            if (!m_dataSet->controlsDisabled())
                followData();
        });
        m_links << connect(dataSet, &ClientDataSet::rowsFetched, this, [this](bool atEnd) {
            if (!m_dataSet->controlsDisabled())
                followFetch(atEnd);
        });
        m_links << connect(dataSet, &ClientDataSet::stateChanged, this, [this] {
            if (!m_dataSet->controlsDisabled())
                emit stateChanged();
        });
        // The QPointer is already null when destroyed is emitted, so rowCount() answers 0 here;
        // the cached columns and count are cleared to match.
        m_links << connect(dataSet, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_columns.clear();
            m_links.clear();
            m_rowCount = 0;
            endResetModel();
        });
    }
    rebuildColumns();
    m_rowCount = rowCount();
    endResetModel();
    // Taken without a signal: the model reset has already made the views start over, and
    // followScroll compares later moves with this row.
    m_lastRow = currentRow();
}

// Maps view columns to field indexes: with fields 0, 1, 2 and field 1 hidden, m_columns is {0, 2}.
// Visibility is read here and not watched, so a setVisible call shows up at the next reset.
void DataSource::rebuildColumns()
{
    m_columns.clear();
    if (!m_dataSet)
        return;
    for (int i = 0; i < m_dataSet->fieldCount(); ++i)
        if (m_dataSet->field(i).visible())
            m_columns.push_back(i);
}

void DataSource::reset()
{
    // The same columns and as many rows (a post, a new order): the views keep their scroll
    // position and selection; otherwise they start over.
    // (the columns worked out once: the views are told of the change before they take them)
    std::vector<int> before = std::move(m_columns);
    rebuildColumns();
    const int rows = rowCount();
    if (before == m_columns && rows == m_rowCount) {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
        if (rows > 0 && !m_columns.empty())
            emit dataChanged(index(0, 0), index(rows - 1, int(m_columns.size()) - 1));
        return;
    }
    // The old columns go back for the moment of beginResetModel, so a view that asks for columns
    // during that signal still gets the layout it knows.
    std::swap(before, m_columns);
    beginResetModel();
    m_columns = std::move(before);
    m_rowCount = rows;
    endResetModel();
}

void DataSource::followScroll()
{
    const int row = currentRow();
    if (row != m_lastRow) {
        m_lastRow = row;
        emit currentRowChanged(row);
    }
    // Sent even when the row number is unchanged, since after a reset another record may stand at
    // the same position.
    emit dataChange();
}

void DataSource::followData()
{
    const int row = currentRow();
    if (row >= 0 && row < rowCount() && !m_columns.empty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    emit dataChange();
}

int DataSource::currentRow() const
{
    if (!m_dataSet || !m_dataSet->active())
        return -1;
    // recNo counts from 1 and view rows from 0: record 1 is row 0, and a recNo of 0 gives -1, no
    // current row.
    return m_dataSet->recNo() - 1;
}

void DataSource::setCurrentRow(int row)
{
    // The test against currentRow() also ends the echo when a view answers currentRowChanged by
    // calling back with the same row.
    if (!m_dataSet || !m_dataSet->active() || row < 0 || row == currentRow())
        return;
    guardAbort([&] { m_dataSet->setRecNo(row + 1); });
}

Field *DataSource::fieldAt(int column) const
{
    if (!m_dataSet || column < 0 || column >= int(m_columns.size()))
        return nullptr;
    return &m_dataSet->field(m_columns[size_t(column)]);
}

int DataSource::columnOf(const QString &fieldName) const
{
    for (int c = 0; c < int(m_columns.size()); ++c)
        if (fieldAt(c)->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    // Hidden fields are not in m_columns, so they give -1 just like unknown names.
    return -1;
}

int DataSource::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataSet || !m_dataSet->active())
        return 0;
    // The rows read so far (the row being inserted among them); a dataset read on demand
    // is not read further just to be counted.
    return m_dataSet->fetchedCount();
}

bool DataSource::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_dataSet && m_dataSet->active() && !m_dataSet->allFetched();
}

void DataSource::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // (a screenful and more: the view asks again when it is scrolled near the end)
    constexpr int Linhas = 500;
    try {
        m_dataSet->fetchMore(Linhas);
    } catch (const std::exception &e) {
        // The view makes this call by itself while scrolling, so the error is shown here instead
        // of travelling into Qt's code.
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

// Rows read on demand: appended rows are inserted in the views (they keep their scroll
// position); rows that went between the others reset them.
void DataSource::followFetch(bool atEnd)
{
    const int rows = rowCount();
    if (!atEnd || rows < m_rowCount) {
        reset();
        return;
    }
    if (rows == m_rowCount)
        return;
    // Rows are announced by their first and last positions: going from 500 to 1000 rows inserts
    // 500 to 999.
    beginInsertRows(QModelIndex(), m_rowCount, rows - 1);
    m_rowCount = rows;
    endInsertRows();
}

int DataSource::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSource::data(const QModelIndex &index, int role) const
{
    // rowCount() is 0 without an open dataset, so this test also covers a null or closed one.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    Field *f = fieldAt(index.column());
    if (!f)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_dataSet->displayTextAt(index.row(), m_columns[size_t(index.column())]);
    case Qt::EditRole: {
        QString text;
        // text() reads the dataset's active row, so withRow supplies the cell's row while it runs.
        m_dataSet->withRow(index.row(), [&] { text = f->text(); });
        return text;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(f->alignment());
    case FieldRole:
        return m_dataSet->valueAt(index.row(), m_columns[size_t(index.column())]);
    case FieldNameRole:
        return f->fieldName();
    default:
        return QVariant();
    }
}

QVariant DataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    Field *f = fieldAt(section);
    if (!f)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return f->displayLabel();
    case DisplayWidthRole: return f->displayWidth();
    case FieldNameRole: return f->fieldName();
    case Qt::TextAlignmentRole: return QVariant::fromValue(f->alignment());
    default: return QVariant();
    }
}

Qt::ItemFlags DataSource::flags(const QModelIndex &index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    Field *f = fieldAt(index.column());
    // Says only whether the field could be edited; the dataset's state and autoEdit are checked in
    // setData.
    if (f && !f->readOnly() && !f->isCalculated())
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool DataSource::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_dataSet || !m_dataSet->active())
        return false;
    Field *f = fieldAt(index.column());
    if (!f)
        return false;
    bool ok = false;
    try {
        ok = guardAbort([&] {
            // The move comes before the edit because a field writes to the dataset's active row.
            if (index.row() != currentRow())
                m_dataSet->setRecNo(index.row() + 1);
            if (m_dataSet->state() == DataSetState::Browse) {
                if (!m_autoEdit)
                    throw Abort{};
                m_dataSet->edit();
            }
            // Typed text goes through setText, where onSetText may interpret it; a value of
            // another type skips that hook and goes straight to setValue.
            if (value.metaType().id() == QMetaType::QString)
                f->setText(value.toString());
            else
                f->setValue(value);
        });
    } catch (const DataSetError &e) {
        ShowMessage(e.message());
        return false;
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return false;
    }
    return ok;
}

} // namespace zuzaz
