#include "XlsxExport.h"

#include "platform/office/WorkbookWriter.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <map>

namespace zuzaz::report {

namespace {

constexpr double RowTolerance = 1.0;    // mm: texts whose tops are this close share a row
constexpr double ColumnTolerance = 1.5; // mm: texts whose lefts are this close share a column

struct Placed {
    int page;
    QRectF rect;
    const PageItem *item;
};

bool exported(const PageItem &item, int page)
{
    if (item.kind != PageItem::Text || item.text.isEmpty())
        return false;
    if (item.pageBand && (page > 1 || item.bandType == btFooter || item.bandType == btColumnFooter))
        return false;
    return true;
}

} // namespace

QList<SheetCell> spreadsheetCells(const PreparedReport &report)
{
    std::vector<Placed> items;
    for (const PreparedPage &page : report.pages)
        for (const PageItem &item : page.items)
            if (exported(item, page.number))
                items.push_back({page.number, item.rect, &item});
    std::stable_sort(items.begin(), items.end(), [](const Placed &a, const Placed &b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (a.rect.top() != b.rect.top())
            return a.rect.top() < b.rect.top();
        return a.rect.left() < b.rect.left();
    });

    // Columns: the left edges used anywhere, close ones taken as one.
    std::vector<double> lefts;
    for (const Placed &p : items)
        lefts.push_back(p.rect.left());
    std::sort(lefts.begin(), lefts.end());
    std::vector<double> columnStarts;
    for (double l : lefts)
        if (columnStarts.empty() || l - columnStarts.back() > ColumnTolerance)
            columnStarts.push_back(l);
    auto columnOf = [&](double left) {
        auto it = std::upper_bound(columnStarts.begin(), columnStarts.end(), left + 1e-9);
        return int(std::distance(columnStarts.begin(), it)) - 1;
    };

    QList<SheetCell> cells;
    std::map<std::pair<int, int>, qsizetype> byPosition;
    int row = -1;
    int rowPage = -1;
    double rowTop = 0;
    for (const Placed &p : items) {
        if (p.page != rowPage || p.rect.top() - rowTop > RowTolerance) {
            ++row;
            rowPage = p.page;
            rowTop = p.rect.top();
        }
        const int column = qMax(0, columnOf(p.rect.left()));
        const auto key = std::make_pair(row, column);
        const auto found = byPosition.find(key);
        if (found != byPosition.end()) {
            SheetCell &cell = cells[found->second];
            cell.text += QLatin1Char(' ') + p.item->text;
            cell.value = QVariant();
            continue;
        }
        SheetCell cell;
        cell.row = row;
        cell.column = column;
        cell.text = p.item->text;
        if (p.item->value)
            cell.value = QVariant::fromValue(*p.item->value);
        cell.bold = p.item->font.bold();
        byPosition.emplace(key, cells.size());
        cells << cell;
    }
    return cells;
}

void writeXlsx(const PreparedReport &report, const QString &path)
{
    const QList<SheetCell> cells = spreadsheetCells(report);
    office::WorkbookWriter writer;
    QHash<int, int> widths;
    for (const SheetCell &cell : cells) {
        if (cell.value.metaType() == QMetaType::fromType<Currency>())
            writer.writeCurrency(cell.row, cell.column, cell.value.value<Currency>());
        else
            writer.writeText(cell.row, cell.column, cell.text, cell.bold);
        widths[cell.column] = qMax(widths.value(cell.column), int(cell.text.size()));
    }
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        writer.setColumnWidth(it.key(), qBound(4, it.value() + 2, 60));
    QString error;
    if (!writer.save(path, &error))
        throw ReportError(error.isEmpty() ? QStringLiteral("Não foi possível gravar o arquivo %1")
                                                .arg(QDir::toNativeSeparators(path))
                                          : error);
}

} // namespace zuzaz::report
