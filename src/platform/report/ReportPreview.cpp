/*
 * Shows a prepared report one page at a time in a dialog and lets the user move, zoom, search,
 * print and save. Page, zoom and search actions change m_page, m_zoom, m_fit or the hit list and
 * then call updatePage, which brings the spin box, zoom box and page widget in line with that
 * state. The page widget only borrows a pointer to a page held in the dialog's own m_report. Fit
 * modes recompute the zoom from the viewport, so they are applied again on resize. Printing and
 * saving work from the whole report, not from what is on screen.
 */
#include "ReportPreview.h"

#include "ExportFilters.h"
#include "PageRenderer.h"

#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuzaz::report {

// The page on screen.
class PreviewPage : public QWidget {
public:
    // With WA_OpaquePaintEvent Qt does not clear the background first, so paintEvent has to cover
    // the whole widget itself, also when there is no page.
    explicit PreviewPage(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // Sets what is painted; unlike QWidget::show() it does not change visibility. The page is not
    // owned and must outlive its use here; null means no page.
    void show(const PreparedPage *page, double zoom, QList<QRectF> highlights)
    {
        m_page = page;
        m_highlights = std::move(highlights);
        // Pixels per millimetre: at 96 dpi and zoom 1.0 this is 96 / 25.4 = 3.78, so a page 210 mm
        // wide becomes 794 pixels after rounding up.
        m_k = zoom * logicalDpiX() / 25.4;
        if (m_page)
            setFixedSize(qCeil(m_page->sizeMm.width() * m_k), qCeil(m_page->sizeMm.height() * m_k));
        update();
    }
    double pxPerMm() const { return m_k; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (!m_page) {
            p.fillRect(rect(), palette().window());
            return;
        }
        paintPage(p, *m_page, m_k, m_highlights);
    }

private:
    const PreparedPage *m_page = nullptr;
    QList<QRectF> m_highlights;
    double m_k = 1;
};

namespace {

// Text compared without case and accents ("ação" finds "ACAO").
QString folded(const QString &text)
{
    // Form D splits "ç" into "c" and a combining cedilla, so dropping the non-spacing marks leaves
    // the bare letter. The result can be shorter than the input, so it serves for comparing, not
    // for positions in the original text.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar ch : decomposed)
        if (ch.category() != QChar::Mark_NonSpacing)
            out += ch.toCaseFolded();
    return out;
}

QToolButton *toolButton(QWidget *parent, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

} // namespace

ReportPreview::ReportPreview(const PreparedReport &report, QWidget *parent) : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("RLPreviewForm"));
    setWindowTitle(m_report.title.isEmpty() ? QStringLiteral("Visualização de impressão")
                                            : QStringLiteral("Visualização de impressão - %1").arg(m_report.title));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // A hidden widget gets its resize event when it is shown, so resizeEvent runs after buildUi
    // has created the widgets it uses. That first event also computes the page-width zoom m_fit
    // starts with.
    resize(1000, 760);
    setWindowState(windowState() | Qt::WindowMaximized);
    buildUi();
    updatePage();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    layout->addLayout(bar);

    auto *first = toolButton(this, QStringLiteral("|<"), QStringLiteral("Primeira página"));
    auto *prev = toolButton(this, QStringLiteral("<"), QStringLiteral("Página anterior"));
    m_pageSpin = new QSpinBox(this);
    m_pageSpin->setObjectName(QStringLiteral("PaginaAtual"));
    // The upper limit stays at 1 for an empty report, which keeps the range valid; goToPage then
    // ignores any request.
    m_pageSpin->setRange(1, qMax(1, pageCount()));
    m_pageTotal = new QLabel(QStringLiteral("de %1").arg(pageCount()), this);
    auto *next = toolButton(this, QStringLiteral(">"), QStringLiteral("Próxima página"));
    auto *last = toolButton(this, QStringLiteral(">|"), QStringLiteral("Última página"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("Zoom"));
    // The two fit entries carry negative markers instead of a factor. Their positions 0 and 1 are
    // also used by updatePage, so a new entry must not go before them.
    m_zoomBox->addItem(QStringLiteral("Largura da página"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Página inteira"), -2.0);
    for (int z : {50, 75, 100, 125, 150, 200, 300, 400})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Procurar"));
    m_search->setPlaceholderText(QStringLiteral("Procurar texto"));
    m_search->setClearButtonEnabled(true);
    auto *find = toolButton(this, QStringLiteral("Procurar"), QStringLiteral("Procurar o próximo (F3)"));
    auto *printButton = toolButton(this, QStringLiteral("Imprimir"), QStringLiteral("Imprimir (Ctrl+P)"));
    auto *saveButton = toolButton(this, QStringLiteral("Salvar"), QStringLiteral("Salvar em arquivo (Ctrl+S)"));
    auto *close = toolButton(this, QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização (Esc)"));

    bar->addWidget(first);
    bar->addWidget(prev);
    bar->addWidget(m_pageSpin);
    bar->addWidget(m_pageTotal);
    bar->addWidget(next);
    bar->addWidget(last);
    bar->addSpacing(12);
    bar->addWidget(m_zoomBox);
    bar->addSpacing(12);
    bar->addWidget(m_search, 1);
    bar->addWidget(find);
    bar->addSpacing(12);
    bar->addWidget(printButton);
    bar->addWidget(saveButton);
    bar->addWidget(close);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pageWidget = new PreviewPage(m_scroll);
    m_scroll->setWidget(m_pageWidget);
    layout->addWidget(m_scroll, 1);

    connect(first, &QToolButton::clicked, this, &ReportPreview::firstPage);
    connect(prev, &QToolButton::clicked, this, &ReportPreview::previousPage);
    connect(next, &QToolButton::clicked, this, &ReportPreview::nextPage);
    connect(last, &QToolButton::clicked, this, &ReportPreview::lastPage);
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int page) { goToPage(page); });
    // The activated signal comes only from a choice by the user, so updatePage can set the index
    // without starting another zoom change.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const double z = m_zoomBox->itemData(index).toDouble();
        if (z == -1.0)
            zoomToPageWidth();
        else if (z == -2.0)
            zoomToWholePage();
        else
            setZoom(z);
    });
    // The button, Enter and the find-next key share this, so repeating any of them with the same
    // text steps to the following hit.
    auto doFind = [this] { findNext(m_search->text()); };
    connect(find, &QToolButton::clicked, this, doFind);
    connect(m_search, &QLineEdit::returnPressed, this, doFind);
    connect(printButton, &QToolButton::clicked, this, &ReportPreview::print);
    connect(saveButton, &QToolButton::clicked, this, &ReportPreview::save);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    new QShortcut(QKeySequence::MoveToNextPage, this, this, &ReportPreview::nextPage);
    new QShortcut(QKeySequence::MoveToPreviousPage, this, this, &ReportPreview::previousPage);
    // The shortcut belongs to the search box but keeps the default window context, so it works
    // wherever the focus is in the dialog.
    new QShortcut(QKeySequence::Find, m_search, [this] { m_search->setFocus(); m_search->selectAll(); });
    new QShortcut(QKeySequence::FindNext, this, doFind);
    new QShortcut(QKeySequence::Print, this, this, &ReportPreview::print);
    new QShortcut(QKeySequence::Save, this, this, &ReportPreview::save);
    // Each step multiplies or divides by 1.25, so 100 % goes to 125 % and then 156 %. setZoom
    // limits the result and leaves any fit mode.
    new QShortcut(QKeySequence::ZoomIn, this, [this] { setZoom(m_zoom * 1.25); });
    new QShortcut(QKeySequence::ZoomOut, this, [this] { setZoom(m_zoom / 1.25); });
}

void ReportPreview::goToPage(int page)
{
    if (pageCount() == 0)
        return;
    // Out-of-range requests are clamped, so previousPage on page 1 and nextPage on the last page
    // stay where they are.
    page = qBound(1, page, pageCount());
    // The spin box is compared as well, so the early return happens only when it already shows the
    // page.
    if (page == m_page && m_pageSpin->value() == page)
        return;
    m_page = page;
    updatePage();
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double factor)
{
    // A chosen factor ends the fit mode; otherwise the next resize would overwrite it.
    m_fit = FitMode::None;
    m_zoom = qBound(0.1, factor, 8.0);
    updatePage();
}

void ReportPreview::zoomToPageWidth()
{
    m_fit = FitMode::Width;
    applyFit();
    updatePage();
}

void ReportPreview::zoomToWholePage()
{
    m_fit = FitMode::Page;
    applyFit();
    updatePage();
}

// Computes m_zoom only; the caller has to call updatePage for it to show. Does nothing for a fixed
// zoom or an empty report.
void ReportPreview::applyFit()
{
    if (m_fit == FitMode::None || pageCount() == 0)
        return;
    const QSizeF mm = m_report.pages.at(m_page - 1).sizeMm;
    const double perMm = logicalDpiX() / 25.4;
    // Leaves 24 pixels free in each direction. At 96 dpi a page 210 mm wide takes 793.7 pixels at
    // zoom 1.0, so a viewport of 1000 gives 976 / 793.7 = 1.23.
    const QSize view = m_scroll->viewport()->size() - QSize(24, 24);
    const double byWidth = view.width() / (mm.width() * perMm);
    const double byHeight = view.height() / (mm.height() * perMm);
    // The whole page needs the smaller of the two factors, as the larger one would push the other
    // dimension out of view.
    m_zoom = qBound(0.1, m_fit == FitMode::Width ? byWidth : qMin(byWidth, byHeight), 8.0);
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_fit != FitMode::None) {
        applyFit();
        updatePage();
    }
}

void ReportPreview::updatePage()
{
    if (pageCount() == 0) {
        m_pageWidget->show(nullptr, m_zoom, {});
        return;
    }
    // Setting the spin box would emit valueChanged and call goToPage again from within this
    // update.
    const QSignalBlocker block(m_pageSpin);
    m_pageSpin->setValue(m_page);
    const int zoomIndex = m_fit == FitMode::Width ? 0 : m_fit == FitMode::Page ? 1 : -1;
    if (zoomIndex >= 0) {
        m_zoomBox->setCurrentIndex(zoomIndex);
    } else {
        // A free zoom may match no entry, so none is selected and the placeholder shows the
        // percentage, for example "156%" for 1.5625.
        m_zoomBox->setCurrentIndex(-1);
        m_zoomBox->setEditable(false);
        m_zoomBox->setPlaceholderText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
    }
    m_pageWidget->show(&m_report.pages.at(m_page - 1), m_zoom, highlights());
}

bool ReportPreview::findNext(const QString &text)
{
    // Blank text returns before anything changes, so the previous hits and the mark stay.
    const QString wanted = folded(text.trimmed());
    if (wanted.isEmpty())
        return false;
    // The folded text is compared, so "Ação" followed by "acao" continues the same search. The hit
    // list is rebuilt only for a different text.
    if (wanted != m_searchText) {
        m_searchText = wanted;
        m_hits.clear();
        m_hit = -1;
        for (const TextEntry &e : m_report.textModel())
            if (folded(e.text).contains(wanted))
                m_hits.append({e.page, e.rect});
        // Start from the page on screen.
        for (int i = 0; i < m_hits.size(); ++i) {
            if (m_hits.at(i).page >= m_page) {
                // One before the wanted hit, because the step below adds one. With hits on pages
                // 1, 3 and 5 and page 3 on screen, m_hit becomes 0 and then 1. If no hit lies on
                // this page or later, it stays -1 and the search starts at the first hit.
                m_hit = i - 1;
                break;
            }
        }
    }
    if (m_hits.isEmpty()) {
        // Redraws without the mark left by the previous search.
        updatePage();
        return false;
    }
    m_hit = (m_hit + 1) % int(m_hits.size());
    const Hit &hit = m_hits.at(m_hit);
    if (hit.page != m_page) {
        // Set directly rather than through goToPage, which would scroll to the top; the view is
        // moved to the hit below.
        m_page = hit.page;
    }
    updatePage();
    // Bring the hit into view.
    const double k = m_pageWidget->pxPerMm();
    // Hit rectangles are in millimetres and the scroll area works in pixels. The margins keep the
    // hit's centre 50 pixels from the sides and 80 from the top and bottom where the page allows.
    m_scroll->ensureVisible(int(hit.rect.center().x() * k), int(hit.rect.center().y() * k), 50, 80);
    return true;
}

QList<QRectF> ReportPreview::highlights() const
{
    QList<QRectF> out;
    // Only the current hit is marked, and only while its page is shown. Moving to another page
    // hides the mark but keeps m_hit, so the search goes on from there.
    if (m_hit >= 0 && m_hit < m_hits.size() && m_hits.at(m_hit).page == m_page)
        out << m_hits.at(m_hit).rect;
    return out;
}

bool ReportPreview::saveTo(const QString &path, const QString &filterName)
{
    try {
        const ExportFilter *chosen = nullptr;
        for (const ExportFilter *f : ExportFilter::all())
            if (!filterName.isEmpty() && f->displayName() == filterName)
                chosen = f;
        // A name that matches no filter is treated like an empty one: the path's extension
        // decides.
        if (chosen)
            chosen->write(m_report, path);
        else
            saveByExtension(m_report, path);
        return true;
    } catch (const std::exception &e) {
        // ReportError fills what() through toStdString, which is UTF-8 as fromStdString expects,
        // so accents in the message survive.
        ShowMessage(QString::fromStdString(e.what()));
        return false;
    }
}

bool ReportPreview::printTo(QPrinter &printer, int first, int last)
{
    return printPages(m_report, printer, first, last);
}

void ReportPreview::print()
{
    if (pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The layout comes from the first page and is set before the dialog opens, so the dialog
    // starts with the report's paper.
    printer.setPageLayout(pageLayoutFor(m_report.pages.first().sizeMm));
    printer.setDocName(m_report.title);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("RLPrintDialog"));
    dialog.setMinMax(1, pageCount());
    dialog.setFromTo(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (ShowModal(&dialog) != mrOk)
        return;
    int first = 1;
    int last = pageCount();
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        first = printer.fromPage();
        last = printer.toPage();
        break;
    case QPrinter::CurrentPage:
        first = last = m_page;
        break;
    // Any other choice prints the whole report, as first and last were set above.
    default:
        break;
    }
    if (!printTo(printer, first, last))
        ShowMessage(QStringLiteral("Não foi possível imprimir em %1").arg(printer.printerName()));
}

void ReportPreview::save()
{
    // Every filter that exists; the two standard ones when the program made none.
    QList<ExportFilter *> filters = ExportFilter::all();
    // Owns the standard filters until the function ends, so the pointers in filters stay valid
    // through the dialog and saveTo.
    std::vector<std::unique_ptr<ExportFilter>> standard;
    if (filters.isEmpty()) {
        standard.push_back(std::make_unique<PdfFilter>());
        standard.push_back(std::make_unique<XlsxFilter>());
        filters = ExportFilter::all();
    }
    // A form's own PDF filter and the main form's are one choice.
    QStringList names;
    QList<ExportFilter *> offered;
    for (ExportFilter *f : std::as_const(filters)) {
        // The dialog reports the choice only as this text, so each text may appear once. names and
        // offered grow together, so an index in one fits the other.
        if (names.contains(f->dialogFilter()))
            continue;
        names << f->dialogFilter();
        offered << f;
    }
    filters = offered;

    QFileDialog dialog(this, QStringLiteral("Salvar como"));
    dialog.setObjectName(QStringLiteral("RLSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(names);
    if (ShowModal(&dialog) != mrOk || dialog.selectedFiles().isEmpty())
        return;
    const int index = int(names.indexOf(dialog.selectedNameFilter()));
    // If the selected text is not in the list, indexOf gives -1 and the first filter is used.
    const ExportFilter *filter = filters.value(qMax(0, index));
    // The chosen filter decides the kind of file; its extension is added when missing.
    QString path = dialog.selectedFiles().first();
    // Only the last suffix counts, ignoring case: with the extension "pdf", "a.PDF" is kept and
    // "a.v2" becomes "a.v2.pdf".
    if (QFileInfo(path).suffix().compare(filter->defaultExt(), Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + filter->defaultExt();
    saveTo(path, filter->displayName());
}

} // namespace zuzaz::report
