/*
 * Derives plain-text views from the drawn items of a report. The text model gathers the text items
 * and sorts them page by page; the page, band and dump views filter or format that model and
 * rebuild it on each call. The page search reads the items directly, since order does not matter
 * to it.
 */
#include "PreparedReport.h"

#include <algorithm>

namespace zuzaz::report {

namespace {

// Reading order: lines from the top (items whose tops are within half a
// millimetre count as one line), then from the left.
bool readingOrder(const TextEntry &a, const TextEntry &b)
{
    if (a.page != b.page)
        return a.page < b.page;
    if (std::abs(a.rect.top() - b.rect.top()) > 0.5)
        return a.rect.top() < b.rect.top();
    return a.rect.left() < b.rect.left();
}

} // namespace

QList<TextEntry> PreparedReport::textModel() const
{
    QList<TextEntry> entries;
    for (const PreparedPage &page : pages) {
        QList<TextEntry> onPage;
        for (const PageItem &item : page.items) {
            if (item.kind != PageItem::Text)
                continue;
            // Filled by position, so the order must follow TextEntry's members; element and text
            // are both strings and would swap unnoticed.
            onPage.append({page.number, item.band, item.bandType, item.element, item.text, item.rect});
        }
        // Sorting inside one page keeps the pages in list order.
        std::stable_sort(onPage.begin(), onPage.end(), readingOrder);
        entries += onPage;
    }
    return entries;
}

QStringList PreparedReport::pageTexts(int page) const
{
    QStringList texts;
    // Compares the stored page number, not a list index; an unknown page gives an empty list.
    for (const TextEntry &e : textModel())
        if (e.page == page)
            texts << e.text;
    return texts;
}

QStringList PreparedReport::bandTexts(int page, BandType type) const
{
    QStringList texts;
    for (const TextEntry &e : textModel())
        if (e.page == page && e.bandType == type)
            texts << e.text;
    return texts;
}

QList<int> PreparedReport::pagesWith(const QString &text) const
{
    QList<int> result;
    for (const PreparedPage &page : pages) {
        for (const PageItem &item : page.items) {
            // The match must lie within a single item; the break lists a page once however many
            // items match.
            if (item.kind == PageItem::Text && item.text.contains(text, Qt::CaseInsensitive)) {
                result << page.number;
                break;
            }
        }
    }
    return result;
}

QString PreparedReport::dump() const
{
    QString out;
    for (const TextEntry &e : textModel()) {
        out += QStringLiteral("%1|%2|%3|%4|%5,%6\n")
                   .arg(e.page)
                   .arg(e.band, e.element, e.text)
                   .arg(e.rect.left(), 0, 'f', 1)
                   .arg(e.rect.top(), 0, 'f', 1);
    }
    return out;
}

} // namespace zuzaz::report
