#pragma once

#include "PreparedReport.h"

#include <QDialog>
#include <QList>
#include <QRectF>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace zuzaz::report {

class PreviewPage;

// The preview window: the prepared pages one at a time, with page navigation,
// zoom, search, print (the system's print dialog) and save through the export
// filters. Shown modally by Report::preview.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const PreparedReport &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const PreparedReport &report() const { return m_report; }
    int pageCount() const { return m_report.pageCount(); }
    int currentPage() const { return m_page; }  // 1-based
    void goToPage(int page);

    // Zoom as a factor of the real size (1.0 = 100 %).
    double zoom() const { return m_zoom; }
    void setZoom(double factor);
    void zoomToPageWidth();
    void zoomToWholePage();

    // Finds the next text containing what is typed (case and accents ignored),
    // from the current hit onwards, wrapping round; shows its page and marks it.
    bool findNext(const QString &text);
    // Marked rectangles (mm) on the current page.
    QList<QRectF> highlights() const;

    // Saves through the filter for the file's extension (or the one named);
    // a failure is shown to the user. Returns true when written.
    bool saveTo(const QString &path, const QString &filterName = QString());
    // Prints the pages (1-based, inclusive) on a printer already set up.
    bool printTo(QPrinter &printer, int first, int last);

public slots:
    void firstPage() { goToPage(1); }
    void previousPage() { goToPage(m_page - 1); }
    void nextPage() { goToPage(m_page + 1); }
    void lastPage() { goToPage(pageCount()); }
    // The print dialog, then the printer.
    void print();
    // The save dialog with every export filter, then the file.
    void save();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class FitMode { None, Width, Page };
    struct Hit {
        int page;
        QRectF rect;
    };

    void buildUi();
    void updatePage();
    void applyFit();

    PreparedReport m_report;
    int m_page = 1;
    double m_zoom = 1.0;
    FitMode m_fit = FitMode::Width;
    QString m_searchText;
    QList<Hit> m_hits;
    int m_hit = -1;

    QScrollArea *m_scroll = nullptr;
    PreviewPage *m_pageWidget = nullptr;
    QSpinBox *m_pageSpin = nullptr;
    QLabel *m_pageTotal = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QLineEdit *m_search = nullptr;
};

} // namespace zuzaz::report
