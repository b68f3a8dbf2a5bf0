/*
 * Lays a report out into pages of positioned items. run() asks the report's handler, saves the
 * data sources, lets layOut() build the pages, restores the sources and fills in the page count.
 * walkRows() moves through the rows, calling itself through runGroup() and starting a new walk for
 * a SubDetail; printBand() places the bands and opens pages when room runs out. m_y, m_fresh and
 * m_pendingBreak describe the current page, and m_active lists the results that countRow() feeds.
 * run() clears only m_out, so an engine object serves one run.
 */
#include "LayoutEngine.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QImageReader>

namespace zuzaz::report {

// A position in one walk. atEnd is a copy taken at each move, so withLastRow() can shift the
// source without disturbing it. Without a source, first() clears atEnd and advance() sets it:
// exactly one pass.
struct LayoutEngine::Cursor {
    ReportSource *source = nullptr;
    bool atEnd = true;
    QVariant last; // the row before the current one, to print a group's closing bands on it

    void first()
    {
        last = QVariant();
        if (!source) {
            atEnd = false; // no data source: one pass
            return;
        }
        if (!source->isActive()) {
            atEnd = true;
            return;
        }
        source->first();
        atEnd = source->eof();
    }
    void advance()
    {
        if (!source) {
            atEnd = true;
            return;
        }
        last = source->bookmark();
        source->next();
        atEnd = source->eof();
    }
};

// One open group: its field names and the values they had on its first row. A Scope stacks these
// from the outer group to the inner.
struct LayoutEngine::ScopeLevel {
    QStringList fields;
    QVariantList key;
};

struct LayoutEngine::ResultState {
    DBResult *result = nullptr;
    ResultFormula formula;
    const Container *scope = nullptr; // null: the page
    ReportSource *source = nullptr;
};

namespace {

bool isStartBand(BandType t)
{
    return t == btHeader || t == btTitle || t == btColumnHeader;
}

bool isEndBand(BandType t)
{
    return t == btSummary || t == btFooter || t == btColumnFooter;
}

// The data source rows of a container come from.
ReportSource *rowSource(const Container *c)
{
    for (; c; c = c->parentContainer()) {
        if (auto *sub = qobject_cast<const SubDetail *>(c))
            return sub->dataSource();
        if (auto *r = qobject_cast<const Report *>(c))
            return r->dataSource();
    }
    return nullptr;
}

QList<Band *> bandsOf(const Container &c, std::initializer_list<BandType> types)
{
    QList<Band *> out;
    for (QObject *o : c.items())
        if (auto *b = qobject_cast<Band *>(o))
            for (BandType t : types)
                if (b->bandType() == t)
                    out << b;
    return out;
}

} // namespace

LayoutEngine::LayoutEngine(Report &report) : m_report(report) {}

LayoutEngine::~LayoutEngine() = default;

QString LayoutEngine::lastPageMarker()
{
    // Private-use characters around the sign keep the marker from matching ordinary text; run()
    // replaces it once the pages are counted.
    static const QString marker = QStringLiteral("\uE000#\uE001");
    return marker;
}

// ---------------------------------------------------------------- run

void LayoutEngine::layOut()
{
    m_setup = m_report.pageSetup();
    m_printable = m_setup.printableRect();
    m_moment = m_report.printMoment().isValid() ? m_report.printMoment() : QDateTime::currentDateTime();

    m_pageHeaders = bandsOf(m_report, {btHeader});
    m_titles = bandsOf(m_report, {btTitle});
    m_columnHeaders = bandsOf(m_report, {btColumnHeader});
    m_columnFooters = bandsOf(m_report, {btColumnFooter});
    m_pageFooters = bandsOf(m_report, {btFooter});
    // Footer space is kept at full height, visible or not: bottom 287 with footers of 5 and 10
    // gives a limit of 272.
    double reserved = 0;
    for (Band *b : m_columnFooters + m_pageFooters)
        reserved += b->height();
    m_limit = m_printable.bottom() - reserved;

    // Must come before the first page, whose header bands may already show results.
    collectResults(m_report);
    for (size_t i = 0; i < m_results.size(); ++i)
        if (!m_results[i].scope || m_results[i].scope == &m_report)
            m_active.push_back(int(i));

    newPage();
    Cursor cursor;
    cursor.source = m_report.dataSource();
    cursor.first();
    walkRows(m_report, cursor, {});
    withLastRow(cursor, [&] {
        for (Band *b : bandsOf(m_report, {btSummary}))
            printBand(*b);
    });
    finishPage();
}

PreparedReport LayoutEngine::run()
{
    m_out = PreparedReport();
    m_out.title = m_report.displayName();

    // This handler runs before the sources are collected and saved, so a source it assigns is
    // included, and what it changes in a dataset counts as the caller's state.
    bool printIt = true;
    if (m_report.beforePrint())
        m_report.beforePrint()(&m_report, printIt);
    if (!printIt)
        return m_out;

    // The caller's datasets come back as they were, whatever happens.
    QList<ReportSource *> sources;
    collectSources(m_report, sources);
    std::vector<std::pair<ReportSource *, std::unique_ptr<ReportSource::State>>> saved;
    for (ReportSource *s : sources)
        saved.emplace_back(s, s->saveState());
    // Goes backwards and tries every source even when one fails. The first failure is kept, but
    // dropped in quiet mode so that the layout's own error reaches the caller.
    auto restore = [&saved](bool quiet) {
        std::exception_ptr first;
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            try {
                if (it->second)
                    it->first->restoreState(*it->second);
            } catch (...) {
                if (!first)
                    first = std::current_exception();
            }
        }
        if (first && !quiet)
            std::rethrow_exception(first);
    };
    try {
        layOut();
    } catch (...) {
        restore(true);
        throw;
    }
    restore(false);

    const QString total = QString::number(m_out.pages.size());
    // The pairs are page and item indexes, which stay valid because items are only appended. With
    // 12 pages, "3/" plus the marker becomes "3/12".
    for (const auto &[page, item] : std::as_const(m_deferred)) {
        QString &text = m_out.pages[page].items[item].text;
        text.replace(lastPageMarker(), total);
    }
    return std::move(m_out);
}

// ---------------------------------------------------------------- pages

void LayoutEngine::newPage()
{
    // The old page's footers print before the page results are reset below, so they still show
    // that page's totals.
    if (m_pageIndex >= 0)
        finishPage();
    PreparedPage page;
    page.number = int(m_out.pages.size()) + 1;
    page.sizeMm = m_setup.pageSize();
    // Pages of a report hold about as many items as the one before: no list grown item by item.
    if (!m_out.pages.isEmpty())
        page.items.reserve(m_out.pages.constLast().items.size());
    m_out.pages.append(std::move(page));
    ++m_pageIndex;
    m_y = m_printable.top();
    m_pendingBreak = false;
    for (ResultState &r : m_results)
        if (!r.scope)
            r.formula.reset();
    printPageBands(m_pageHeaders);
    if (m_pageIndex == 0)
        printPageBands(m_titles);
    printPageBands(m_columnHeaders);
    for (const QList<Band *> &headers : std::as_const(m_groupColumnHeaders))
        printPageBands(headers);
    // Set last: fresh means that no body band has been placed yet, whatever headers stand above.
    m_fresh = true;
}

// Column footers follow right after the last body band, while page footers are pinned to the
// bottom: with bottom 287, a footer of 10 starts at 277.
void LayoutEngine::finishPage()
{
    printPageBands(m_columnFooters);
    double footers = 0;
    for (Band *b : std::as_const(m_pageFooters))
        footers += b->height();
    m_y = m_printable.bottom() - footers;
    printPageBands(m_pageFooters);
}

// These bands skip ensureRoom(): a room check here could open another page from within newPage()
// or finishPage().
void LayoutEngine::printPageBands(const QList<Band *> &bands)
{
    for (Band *b : bands) {
        if (!b->isVisible())
            continue;
        refreshResults(*b);
        bool printIt = true;
        if (b->beforePrint())
            b->beforePrint()(b, printIt);
        if (!printIt)
            continue;
        m_pageBand = true;
        emitBand(*b, m_printable.left(), m_y);
        m_pageBand = false;
        m_y += b->height();
    }
}

// On a fresh page the break is already there, so two requests in a row leave no blank page.
void LayoutEngine::breakPage()
{
    m_pendingBreak = false;
    if (!m_fresh)
        newPage();
}

void LayoutEngine::ensureRoom(double height)
{
    // A break asked for after a band waits until something more is printed, so the last band of a
    // report adds no blank page.
    if (m_pendingBreak)
        breakPage();
    // A band taller than the page is placed on a fresh page as it is, since another page would
    // give no more room. The tolerance absorbs rounding, so 262 plus 10 still fits a limit of 272.
    if (!m_fresh && m_y + height > m_limit + 1e-6)
        newPage();
}

void LayoutEngine::emitBand(Band &band, double left, double top)
{
    m_band = &band;
    const double width = band.width();
    if (band.color().isValid() || band.borders() != bsNone) {
        // The frame is added ahead of the elements and has no element name: expandedHeight() knows
        // it by that.
        PageItem frame;
        frame.kind = PageItem::Rectangle;
        frame.rect = QRectF(left, top, width, band.height());
        frame.fill = band.color();
        frame.borders = band.borders();
        frame.penWidth = band.borderWidth();
        addItem(std::move(frame));
    }
    const QPointF origin(left, top);
    for (Element *e : band.elements())
        e->layout(*this, origin);
    m_band = nullptr;
}

bool LayoutEngine::printBand(Band &band)
{
    if (!band.isVisible())
        return false;
    refreshResults(band);
    bool printIt = true;
    if (band.beforePrint())
        band.beforePrint()(&band, printIt);
    if (!printIt)
        return false;
    if (band.pageBreaking() == pbBeforePrint)
        breakPage();
    if (band.autoExpand()) {
        // Lay the band out first, then make room for the height its texts need.
        QList<PageItem> items;
        m_buffer = &items;
        emitBand(band, m_printable.left(), 0);
        // Cleared before ensureRoom(), which may open a page: its header bands use addItem() too
        // and must land on the page, not in this buffer.
        m_buffer = nullptr;
        const double height = expandedHeight(band, items);
        ensureRoom(height);
        for (PageItem &item : items) {
            item.rect.translate(0, m_y);
            item.line.translate(0, m_y);
            appendToPage(std::move(item));
        }
        m_y += height;
        m_fresh = false;
        if (band.pageBreaking() == pbAfterPrint)
            m_pendingBreak = true;
        return true;
    }
    ensureRoom(band.height());
    emitBand(band, m_printable.left(), m_y);
    m_y += band.height();
    m_fresh = false;
    if (band.pageBreaking() == pbAfterPrint)
        m_pendingBreak = true;
    return true;
}

void LayoutEngine::addItem(PageItem item)
{
    if (m_band) {
        item.band = m_band->objectName();
        item.bandType = m_band->bandType();
    }
    item.pageBand = m_pageBand;
    if (m_buffer) {
        m_buffer->append(std::move(item));
        return;
    }
    appendToPage(std::move(item));
}

void LayoutEngine::appendToPage(PageItem item)
{
    QList<PageItem> &items = m_out.pages[m_pageIndex].items;
    if (item.kind == PageItem::Text && item.text.contains(lastPageMarker()))
        m_deferred.append({m_pageIndex, int(items.size())});
    items.append(std::move(item));
}

double LayoutEngine::expandedHeight(Band &band, QList<PageItem> &items) const
{
    // Texts are measured as the PDF draws them (unhinted outlines at 1200 dpi).
    static const double dpi = 1200;
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        return image;
    }();
    const double pxPerMm = dpi / 25.4;
    double bottom = band.height();
    QRectF frame; // the band's own shading and frame grow with it
    for (PageItem &item : items) {
        if (item.kind != PageItem::Text || !(item.flags & Qt::TextWordWrap) || item.angle != 0)
            continue;
        const QFontMetricsF metrics(item.font, &device);
        const double pad = item.borders != bsNone ? 1.6 : 0.0;
        // 1200 dpi is about 47.24 pixels per mm: a text 100 mm wide without borders wraps at about
        // 4724 pixels, and a measured height of 472.4 pixels gives 10 mm, plus 0.3.
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, (item.rect.width() - pad) * pxPerMm, 1e7),
                                                   item.flags, item.text);
        const double height = needed.height() / pxPerMm + 0.3;
        if (height > item.rect.height())
            item.rect.setHeight(height);
        bottom = qMax(bottom, item.rect.bottom());
    }
    // The band was laid out from top 0, so the frame's height equals the lowest edge found.
    for (PageItem &item : items)
        if (item.element.isEmpty() && item.kind == PageItem::Rectangle)
            item.rect.setHeight(bottom);
    return bottom;
}

// ---------------------------------------------------------------- walking

bool LayoutEngine::inScope(const Scope &scope, const Cursor &cursor) const
{
    if (cursor.atEnd)
        return false;
    if (!cursor.source)
        return true;
    // All levels are compared, so a change in an outer group also ends the inner one: going from
    // keys 10 and 2 to 11 and 2, the inner value is the same but the scope is over.
    for (const ScopeLevel &level : scope)
        if (keyOf(level, *cursor.source) != level.key)
            return false;
    return true;
}

QVariantList LayoutEngine::keyOf(const ScopeLevel &level, const ReportSource &source) const
{
    QVariantList key;
    key.reserve(level.fields.size());
    for (const QString &f : level.fields)
        key << source.value(f);
    return key;
}

// A group's end is noticed only when the source already stands on the next group's row. Closing
// bands must show the row before, so the source goes back to it for fn and then returns. At the
// end there is no row to return to, and the source stays on the last one.
template<typename Fn>
void LayoutEngine::withLastRow(Cursor &cursor, Fn &&fn)
{
    if (!cursor.source || !cursor.last.isValid()) {
        fn();
        return;
    }
    const QVariant here = cursor.atEnd ? QVariant() : cursor.source->bookmark();
    cursor.source->gotoBookmark(cursor.last);
    fn();
    if (here.isValid())
        cursor.source->gotoBookmark(here);
}

// Opening bands plus the first detail, asked for in one piece so that a heading is not left alone
// at the foot of a page: headers of 8 and 5 with a detail of 4 need 17. A nested container adds
// its own start and ends the sum.
double LayoutEngine::startHeight(Container &container) const
{
    double h = 0;
    for (QObject *o : container.items()) {
        if (auto *b = qobject_cast<Band *>(o)) {
            if (!b->isVisible())
                continue;
            if (isStartBand(b->bandType()))
                h += b->height();
            else if (b->bandType() == btDetail)
                return h + b->height();
        } else if (auto *c = qobject_cast<Container *>(o)) {
            return h + startHeight(*c);
        }
    }
    return h;
}

// A level is divided by a group, filled by a grid, or printed row by row. Each pass of these loops
// must move the cursor, or they would not end; runGroup() and printGridRow() move it themselves.
void LayoutEngine::walkRows(Container &container, Cursor &cursor, const Scope &scope)
{
    Group *group = nullptr;
    DetailGrid *grid = nullptr;
    bool details = false;
    for (QObject *o : container.items()) {
        if (auto *g = qobject_cast<Group *>(o); g && !group)
            group = g;
        else if (auto *d = qobject_cast<DetailGrid *>(o); d && !grid)
            grid = d;
        else if (auto *b = qobject_cast<Band *>(o); b && b->bandType() == btDetail)
            details = true;
        else if (qobject_cast<SubDetail *>(o))
            details = true;
    }
    if (group && (details || grid))
        throw ReportError(QStringLiteral("%1: o grupo %2 divide o nível com bandas de detalhe")
                              .arg(m_report.displayName(), group->objectName()));

    if (group) {
        while (inScope(scope, cursor))
            runGroup(*group, cursor, scope);
        return;
    }
    while (inScope(scope, cursor)) {
        if (grid) {
            printGridRow(*grid, cursor, scope);
            continue;
        }
        // Counted after printing: if the row's band opened a new page, the page results were reset
        // first, so the row belongs to the page it stands on.
        if (printRowItems(container))
            countRow(cursor.source);
        cursor.advance();
    }
}

// Tells whether the row counts: a detail band was printed, or the level has none. A row whose
// handlers withheld all its detail bands adds nothing to the totals.
bool LayoutEngine::printRowItems(Container &container)
{
    bool hasDetail = false;
    bool printed = false;
    for (QObject *o : container.items()) {
        if (auto *sub = qobject_cast<SubDetail *>(o)) {
            runSubDetail(*sub);
        } else if (auto *b = qobject_cast<Band *>(o); b && b->bandType() == btDetail) {
            hasDetail = true;
            // printBand() stands on the left so that it runs for each band, even after one has
            // printed.
            printed = printBand(*b) || printed;
        }
    }
    return printed || !hasDetail;
}

void LayoutEngine::printGridRow(DetailGrid &grid, Cursor &cursor, const Scope &scope)
{
    int column = 0;
    bool placed = false;
    // A withheld row uses up no cell. With 3 columns, 7 printed rows fill 3, 3 and 1 cells; the
    // end of a group also cuts the line short. colCount() must be at least 1 for the cursor to
    // move.
    while (column < grid.colCount() && inScope(scope, cursor)) {
        bool printIt = grid.isVisible();
        if (printIt) {
            refreshResults(grid);
            if (grid.beforePrint())
                grid.beforePrint()(&grid, printIt);
        }
        if (printIt) {
            if (!placed) {
                ensureRoom(grid.height());
                placed = true;
            }
            emitBand(grid, m_printable.left() + grid.columnLeft(column), m_y);
            ++column;
            countRow(cursor.source);
        }
        cursor.advance();
    }
    if (placed) {
        m_y += grid.height();
        m_fresh = false;
    }
}

// Starts on the first row of a group and leaves the cursor on the first row after it.
void LayoutEngine::runGroup(Group &group, Cursor &cursor, const Scope &scope)
{
    ScopeLevel level;
    for (const QString &f : group.dataFields().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        level.fields << f.trimmed();
    if (cursor.source) {
        for (const QString &f : std::as_const(level.fields))
            requireField(cursor.source, f);
        level.key = keyOf(level, *cursor.source);
    }
    Scope inner = scope;
    inner.push_back(level);

    bool printIt = true;
    if (group.beforePrint())
        group.beforePrint()(&group, printIt);
    if (!printIt) {
        // The whole group is passed over without being counted, so outer totals leave it out too.
        // The first row belongs to it in any case, hence the test at the end.
        do
            cursor.advance();
        while (inScope(inner, cursor));
        return;
    }
    if (group.pageBreaking() == pbBeforePrint)
        breakPage();
    // Results are reset before the opening bands show them, and leave m_active only after the
    // closing bands have printed.
    startScope(group);
    ensureRoom(startHeight(group));
    QList<Band *> columnHeaders;
    for (QObject *o : group.items()) {
        if (auto *b = qobject_cast<Band *>(o); b && isStartBand(b->bandType())) {
            printBand(*b);
            if (b->bandType() == btColumnHeader)
                columnHeaders << b;
        }
    }
    // Added only after the headers have printed, or a page opened meanwhile would print them
    // twice. An empty list is added too, to match removeLast().
    m_groupColumnHeaders.append(columnHeaders);
    walkRows(group, cursor, inner);
    withLastRow(cursor, [&] {
        for (QObject *o : group.items())
            if (auto *b = qobject_cast<Band *>(o); b && isEndBand(b->bandType()))
                printBand(*b);
    });
    m_groupColumnHeaders.removeLast();
    endScope(group);
    if (group.pageBreaking() == pbAfterPrint)
        m_pendingBreak = true;
}

// Walks the sub-detail's rows from the start on each call. The handler runs before first(), so a
// filter or parameter it sets for the current outer row already applies. The walk gets an empty
// scope: keys of outer groups do not limit it.
void LayoutEngine::runSubDetail(SubDetail &sub)
{
    bool printIt = true;
    if (sub.beforePrint())
        sub.beforePrint()(&sub, printIt);
    if (!printIt)
        return;
    if (sub.pageBreaking() == pbBeforePrint)
        breakPage();
    startScope(sub);
    Cursor cursor;
    cursor.source = sub.dataSource();
    // Without a source atEnd stays true: the opening and closing bands print, but no rows.
    if (cursor.source)
        cursor.first();
    ensureRoom(startHeight(sub));
    for (QObject *o : sub.items())
        if (auto *b = qobject_cast<Band *>(o); b && isStartBand(b->bandType()))
            printBand(*b);
    walkRows(sub, cursor, {});
    withLastRow(cursor, [&] {
        for (QObject *o : sub.items())
            if (auto *b = qobject_cast<Band *>(o); b && isEndBand(b->bandType()))
                printBand(*b);
    });
    endScope(sub);
    if (sub.pageBreaking() == pbAfterPrint)
        m_pendingBreak = true;
}

// ---------------------------------------------------------------- results

void LayoutEngine::collectResults(Container &container)
{
    for (QObject *o : container.items()) {
        if (auto *c = qobject_cast<Container *>(o)) {
            collectResults(*c);
            continue;
        }
        auto *band = qobject_cast<Band *>(o);
        if (!band)
            continue;
        // Results in the report's own headers and footers total one page; those in its title,
        // detail and summary bands run over the whole report.
        const bool pageLevel = &container == &m_report && band->bandType() != btDetail
                               && band->bandType() != btSummary && band->bandType() != btTitle;
        for (Element *e : band->elements()) {
            auto *r = qobject_cast<DBResult *>(e);
            if (!r)
                continue;
            ResultState state;
            state.result = r;
            state.formula = ResultFormula::build(r->dataField(), r->dataFormula(), r->info());
            state.scope = pageLevel ? nullptr : &container;
            state.source = r->dataSource() ? r->dataSource() : rowSource(&container);
            // An index, not a pointer, because the vector may move its elements as it grows.
            m_resultIndex.insert(r, int(m_results.size()));
            m_results.push_back(std::move(state));
        }
    }
}

// Pairs with endScope(): started twice without it, a result would be listed twice and add each row
// twice.
void LayoutEngine::startScope(const Container &scope)
{
    for (size_t i = 0; i < m_results.size(); ++i) {
        if (m_results[i].scope == &scope) {
            m_results[i].formula.reset();
            m_active.push_back(int(i));
        }
    }
}

void LayoutEngine::endScope(const Container &scope)
{
    std::erase_if(m_active, [&](int i) { return m_results[size_t(i)].scope == &scope; });
}

// One row feeds all active results of its source, so a detail row adds to the group and the report
// total together. Matching by source keeps a sub-detail's rows out of totals over another source.
void LayoutEngine::countRow(const ReportSource *source)
{
    if (!source)
        return;
    for (int i : m_active) {
        ResultState &r = m_results[size_t(i)];
        if (r.source == source)
            r.formula.addRow(*source);
    }
}

void LayoutEngine::refreshResults(Band &band)
{
    for (Element *e : band.elements())
        if (auto *r = qobject_cast<DBResult *>(e))
            r->m_value = resultValue(*r);
}

Currency LayoutEngine::resultValue(const DBResult &result)
{
    const auto it = m_resultIndex.constFind(&result);
    if (it == m_resultIndex.constEnd())
        return Currency();
    const ResultState &r = m_results[size_t(*it)];
    return r.formula.value(r.source);
}

bool LayoutEngine::resultIsCount(const DBResult &result)
{
    const auto it = m_resultIndex.constFind(&result);
    return it != m_resultIndex.constEnd() && m_results[size_t(*it)].formula.isCount();
}

// ---------------------------------------------------------------- data

void LayoutEngine::requireField(const ReportSource *source, const QString &field) const
{
    if (source && !source->hasField(field))
        throw ReportError(QStringLiteral("Campo \"%1\" não encontrado em %2").arg(field, source->name()));
}

void LayoutEngine::collectSources(Container &container, QList<ReportSource *> &sources) const
{
    auto add = [&](ReportSource *s) {
        // A source used in several places is listed once, so run() saves and restores it once.
        if (s && !sources.contains(s))
            sources << s;
    };
    if (auto *r = qobject_cast<Report *>(&container))
        add(r->dataSource());
    if (auto *sub = qobject_cast<SubDetail *>(&container))
        add(sub->dataSource());
    for (QObject *o : container.items()) {
        if (auto *c = qobject_cast<Container *>(o)) {
            collectSources(*c, sources);
        } else if (auto *b = qobject_cast<Band *>(o)) {
            for (Element *e : b->elements()) {
                if (auto *t = qobject_cast<DBText *>(e))
                    add(t->dataSource());
                else if (auto *r = qobject_cast<DBResult *>(e))
                    add(r->dataSource());
                else if (auto *i = qobject_cast<DBImage *>(e))
                    add(i->dataSource());
            }
        }
    }
}

QImage LayoutEngine::imageFromBytes(const QByteArray &bytes)
{
    // The same logo prints on every page: decode it once.
    if (bytes.isEmpty())
        return {};
    // Implicitly shared copies have the same data pointer, which spares comparing the bytes. Only
    // the latest image is kept.
    if (bytes.constData() == m_lastBytes.constData() || bytes == m_lastBytes)
        return m_lastBytesImage;
    m_lastBytes = bytes;
    m_lastBytesImage = QImage::fromData(bytes);
    return m_lastBytesImage;
}

QImage LayoutEngine::imageFromFile(const QString &path)
{
    auto it = m_fileImages.find(path);
    // A file that cannot be read is stored as a null image, so it is not tried again during the
    // engine's life.
    if (it == m_fileImages.end())
        it = m_fileImages.insert(path, QImage(path));
    return *it;
}

} // namespace zuzaz::report
