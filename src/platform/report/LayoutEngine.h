#pragma once

#include "PreparedReport.h"
#include "Report.h"
#include "ResultFormula.h"

#include <QHash>
#include <QImage>
#include <vector>

namespace zuzaz::report {

// Lays a report out into pages: walks the master rows, breaks groups, runs the
// hooks, computes results and fills the prepared pages. Used by Report::prepare;
// the elements call back for the page number, results and pictures.
class LayoutEngine {
public:
    explicit LayoutEngine(Report &report);
    ~LayoutEngine();

    PreparedReport run();

    // For the elements, while a band is laid out.
    void addItem(PageItem item);
    int pageNumber() const { return m_pageIndex + 1; }
    QDateTime printMoment() const { return m_moment; }
    QString reportTitle() const { return m_report.title(); }
    // Text standing for the number of pages until the last page is known.
    static QString lastPageMarker();
    Currency resultValue(const DBResult &result);
    bool resultIsCount(const DBResult &result);
    void requireField(const ReportSource *source, const QString &field) const;
    QImage imageFromBytes(const QByteArray &bytes);
    QImage imageFromFile(const QString &path);

private:
    struct Cursor;
    struct ScopeLevel;
    struct ResultState;
    using Scope = std::vector<ScopeLevel>;

    void layOut();

    // pages
    void newPage();
    void finishPage();
    void ensureRoom(double height);
    void breakPage();
    bool pageIsFresh() const { return m_fresh; }
    void emitBand(Band &band, double left, double top);
    double expandedHeight(Band &band, QList<PageItem> &items) const;
    void appendToPage(PageItem item);
    bool printBand(Band &band);
    void printPageBands(const QList<Band *> &bands);

    // walking
    void walkRows(Container &container, Cursor &cursor, const Scope &scope);
    void runGroup(Group &group, Cursor &cursor, const Scope &scope);
    void runSubDetail(SubDetail &sub);
    bool printRowItems(Container &container);
    void printGridRow(DetailGrid &grid, Cursor &cursor, const Scope &scope);
    bool inScope(const Scope &scope, const Cursor &cursor) const;
    QVariantList keyOf(const ScopeLevel &level, const ReportSource &source) const;
    template<typename Fn> void withLastRow(Cursor &cursor, Fn &&fn);
    double startHeight(Container &container) const;

    // results
    void collectResults(Container &container);
    void startScope(const Container &scope);
    void endScope(const Container &scope);
    void countRow(const ReportSource *source);
    void refreshResults(Band &band);

    // data state
    void collectSources(Container &container, QList<ReportSource *> &sources) const;

    Report &m_report;
    PreparedReport m_out;
    PageSetup m_setup;
    QRectF m_printable;
    QDateTime m_moment;
    int m_pageIndex = -1;
    double m_y = 0;
    double m_limit = 0;
    bool m_fresh = true;
    bool m_pendingBreak = false;
    bool m_pageBand = false;
    const Band *m_band = nullptr;
    QList<PageItem> *m_buffer = nullptr; // items of a band laid out before its height is known

    QList<Band *> m_pageHeaders, m_titles, m_columnHeaders, m_columnFooters, m_pageFooters;
    QList<QList<Band *>> m_groupColumnHeaders;

    std::vector<ResultState> m_results;
    QHash<const DBResult *, int> m_resultIndex;
    std::vector<int> m_active;

    QList<QPair<int, int>> m_deferred;
    QHash<QString, QImage> m_fileImages;
    QByteArray m_lastBytes;
    QImage m_lastBytesImage;
};

} // namespace zuzaz::report
