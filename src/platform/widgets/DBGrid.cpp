#include "DBGrid.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGridModel.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QHeaderView>
#include <algorithm>
#include <QKeyEvent>

namespace zuzaz {

DBGrid::DBGrid(QWidget *parent) : QTableView(parent), m_model(new DBGridModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { rowSelected(current.isValid() ? current.row() : -1); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnLayout();
        followDataSet();
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { titleClick(column); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        guarded([&] {
            rowSelected(index.row());
            if (currentRow() == index.row())
                emit rowDoubleClicked();
        });
    });
}

DBGrid::DBGrid(DataSource *source, QWidget *parent) : DBGrid(parent)
{
    setDataSource(source);
}

DBGrid::~DBGrid() = default;

void DBGrid::setDataSource(DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_model->setSource(source);
    if (source)
        connect(source, &DataSource::currentRowChanged, this, [this] { followDataSet(); });
    applyColumnLayout();
    followDataSet();
}

ClientDataSet *DBGrid::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

int DBGrid::addColumn(const QString &fieldName, const QString &title, int width, bool visible)
{
    DBGridColumn c;
    c.fieldName = fieldName;
    c.title = title;
    c.width = width;
    c.visible = visible;
    return addColumn(c);
}

int DBGrid::addColumn(const DBGridColumn &column)
{
    m_columns.push_back(column);
    m_model->setColumns(m_columns);
    return int(m_columns.size()) - 1;
}

void DBGrid::setColumns(const std::vector<DBGridColumn> &columns)
{
    m_columns = columns;
    m_model->setColumns(m_columns);
}

void DBGrid::clearColumns()
{
    m_columns.clear();
    m_model->setColumns(m_columns);
}

int DBGrid::columnCount() const
{
    return m_model->columnCount();
}

DBGridColumn DBGrid::column(int index) const
{
    return m_model->columnAt(index);
}

int DBGrid::columnOf(const QString &fieldName) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (m_model->columnAt(c).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DBGrid::setColumnVisible(int index, bool visible)
{
    if (index >= 0 && index < int(m_columns.size()))
        m_columns[size_t(index)].visible = visible;
    setColumnHidden(index, !visible);
}

void DBGrid::setColumnVisible(const QString &fieldName, bool visible)
{
    const int c = columnOf(fieldName);
    if (c >= 0)
        setColumnVisible(c, visible);
}

void DBGrid::setColumnTitle(int index, const QString &title)
{
    if (index < 0 || index >= int(m_columns.size()))
        return;
    m_columns[size_t(index)].title = title;
    m_model->setColumns(m_columns);
}

void DBGrid::setColumnWidth(int index, int width)
{
    if (index >= 0 && index < int(m_columns.size()))
        m_columns[size_t(index)].width = width;
    QTableView::setColumnWidth(index, width);
}

Field *DBGrid::columnField(int index) const
{
    return m_model->fieldAt(index);
}

QString DBGrid::columnTitle(int index) const
{
    return m_model->columnAt(index).title;
}

void DBGrid::setReadOnly(bool on)
{
    m_readOnly = on;
    m_model->setReadOnly(on);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
}

void DBGrid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

int DBGrid::currentRow() const
{
    return m_source ? m_source->currentRow() : -1;
}

void DBGrid::applyColumnLayout()
{
    const QFontMetrics fm = fontMetrics();
    const QFontMetrics titles = horizontalHeader()->fontMetrics();
    for (int c = 0; c < columnCount(); ++c) {
        const DBGridColumn col = m_model->columnAt(c);
        // The widest value of the first rows, never wider than the field's display width
        // (names in capitals count wider than digits).
        const Field *f = m_model->fieldAt(c);
        const bool text = f && (f->dataType() == FieldType::String || f->dataType() == FieldType::FixedChar);
        const int widest = fm.horizontalAdvance(text ? QLatin1Char('N') : QLatin1Char('0')) * (f ? f->displayWidth() : 10);
        int content = 0;
        const int rows = std::min(m_model->rowCount(), 200);
        for (int r = 0; r < rows && content < widest; ++r)
            content = std::max(content, fm.horizontalAdvance(m_model->index(r, c).data().toString()));
        content = std::min(content, widest) + 16;
        // A date reads whole even while the rows shown hold none yet (a row being keyed).
        if (f && (f->dataType() == FieldType::Date || f->dataType() == FieldType::DateTime))
            content = std::max(content, fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 16);
        const int title = titles.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 16;
        int width = col.width;
        if (width <= 0) {
            // As wide as the title and the values.
            width = std::max({content, title, fm.horizontalAdvance(QStringLiteral("0000")) + 16});
        } else {
            // A width the screen gave grows to show the title and the values whole.
            width = std::max({width, content, title});
        }
        QTableView::setColumnWidth(c, width);
        setColumnHidden(c, !col.visible);
    }
}

void DBGrid::followDataSet()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const int row = currentRow();
    if (row >= 0 && row < m_model->rowCount()) {
        const int column = std::max(0, currentIndex().column());
        const QModelIndex index = m_model->index(row, column);
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == SelectRows)
            flags |= QItemSelectionModel::Rows;
        selectionModel()->setCurrentIndex(index, flags);
        scrollTo(index);
    } else {
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
    }
    m_syncing = false;
}

void DBGrid::rowSelected(int row)
{
    if (m_syncing || !m_source || row < 0)
        return;
    if (row != currentRow())
        guarded([&] { m_source->setCurrentRow(row); });
    // A refused move (a hook's Abort, a row that could not be posted) leaves the grid
    // on the dataset's row.
    if (row != currentRow())
        followDataSet();
}

void DBGrid::titleClick(int column)
{
    emit titleClicked(column);
    if (m_columnSearch)
        guarded([&] { LocalizaColuna(*this, column); });
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        emit enterPressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool LocalizaColuna(ClientDataSet &dataSet, const QString &fieldName, const QString &title)
{
    dataSet.setIndexFieldNames(fieldName);
    const std::optional<QString> answer = InputBox(QStringLiteral("Localizar"), QStringLiteral("Informe ") + title,
                                                   QString());
    if (!answer)
        return false;
    const QString text = answer->toUpper();
    const Field &field = dataSet.fieldByName(fieldName);
    QVariant key(text);
    switch (field.dataType()) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        break;
    default: {
        if (text.trimmed().isEmpty()) {
            dataSet.first();
            return true;
        }
        const auto converted = Field::convert(QVariant(text.trimmed()), field.dataType());
        if (!converted || !converted->isValid())
            throw DataSetError(QStringLiteral("'%1' não é um valor válido para %2.").arg(*answer, title));
        key = *converted;
        break;
    }
    }
    dataSet.findNearest({key});
    return true;
}

bool LocalizaColuna(DBGrid &grid, int column)
{
    ClientDataSet *ds = grid.dataSet();
    const Field *f = grid.columnField(column);
    if (!ds || !f)
        return false;
    return LocalizaColuna(*ds, f->fieldName(), grid.columnTitle(column));
}

} // namespace zuzaz
