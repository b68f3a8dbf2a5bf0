/*
 * Sends one payroll report to PDF, spreadsheet, printer, preview and image, then compares each
 * result with the prepared page model or with the sums kept in the test data. PDFs are read back
 * through pdftotext with blanks removed, spreadsheets through the program's own reader. Tests that
 * open windows queue their answers first, in the order the windows will appear, and a window
 * opened from inside another takes the next answer. Files go to a temporary folder that disappears
 * with the fixture.
 */
#include "PayrollList.h"

#include "platform/office/Spreadsheet.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/XlsxExport.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::report;

namespace {

// Text without any blank: pdftotext puts its own blanks between the texts.
QString squeezed(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s+")));
    return text;
}

// The pages of a PDF as pdftotext reads them (one string per page, blanks removed).
QStringList pdfPages(const QString &path)
{
    // A failure comes back as a single string holding the error text, so a caller that checks the
    // page count can print value(0) as the reason.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext falhou: ") + QString::fromLocal8Bit(p.readAllStandardError())};
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page; it is dropped to keep the size equal to the page count.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page = squeezed(page);
    return pages;
}

// The report objects in the tests are locals built over data, so they are destroyed before the
// rows they point to.
class ReportExport : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::PayrollData data;
    test::ScopedPrompter prompter;

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Two separate reports over the same data take the two ways to a PDF, so equal page texts show
// that the preview path changes nothing in the content.
TEST_F(ReportExport, PdfFromPreviewAndWithoutPreviewHoldTheSamePages)
{
    test::PayrollReport direct(data);
    direct.report.saveToFile(path("direto.pdf"));
    // saveToFile() has already prepared the report; prepared() reads that result.
    const int pages = direct.report.prepared().pageCount();

    test::PayrollReport shown(data);
    bool saved = false;
    // ASSERT macros leave by a plain return, which a lambda that returns a value does not allow.
    // Hence EXPECT, followed by a test of the pointer.
    prompter->answerModal([&](QObject *form) {
        auto *preview = qobject_cast<ReportPreview *>(form);
        EXPECT_NE(preview, nullptr);
        if (preview)
            saved = preview->saveTo(path("visualizado.pdf"));
        return mrCancel;
    });
    EXPECT_TRUE(shown.report.preview());
    EXPECT_TRUE(saved);
    EXPECT_EQ(prompter->modalForms(), QStringList{QStringLiteral("RLPreviewForm")});
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join('\n').toStdString();

    // Pay data: both readable by their owner alone.
    for (const char *nome : {"direto.pdf", "visualizado.pdf"})
        EXPECT_EQ(QFile::permissions(path(nome)) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                    QFileDevice::WriteGroup | QFileDevice::WriteOther),
                  QFileDevice::Permissions())
            << nome;
    const QStringList a = pdfPages(path("direto.pdf"));
    const QStringList b = pdfPages(path("visualizado.pdf"));
    // The loop below indexes both lists by page, so a wrong count has to stop the test first.
    ASSERT_EQ(a.size(), pages) << a.value(0).toStdString();
    EXPECT_EQ(a, b);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QString &text = a.at(p - 1);
        // The page number and the "/ last" part are two texts on the page; with the blanks gone
        // they join, for example as "Pag....:2/7" in a report of seven pages.
        EXPECT_TRUE(text.contains(QStringLiteral("Pag....:%1/%2").arg(p).arg(pages))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Página%1/%2").arg(p).arg(pages)));
        EXPECT_TRUE(text.contains(QStringLiteral("RELAÇÃODETESTEPORSETOR")));
        // Every text of the page model is on the PDF's page.
        for (const QString &t : direct.report.prepared().pageTexts(p))
            EXPECT_TRUE(text.contains(squeezed(t))) << t.toStdString();
    }
    EXPECT_TRUE(a.last().contains(QStringLiteral("TOTALGERAL")));
    EXPECT_TRUE(a.last().contains(data.totalGross.toBrazilian()));
}

// Takes the expected cells from the page model and looks up the same row and column in the file
// read back. Money must return as a number with the exact value, not as formatted text, so that
// the sheet can calculate with it.
TEST_F(ReportExport, SpreadsheetReopensWithTheSameCells)
{
    test::PayrollReport pr(data);
    pr.report.saveToFile(path("folha.xlsx"));
    const QList<SheetCell> cells = spreadsheetCells(pr.report.prepared());
    const office::ReadResult read = office::readFirstSheet(path("folha.xlsx"));
    ASSERT_TRUE(read.ok) << read.error.toStdString();

    int numbers = 0;
    for (const SheetCell &c : cells) {
        const office::Cell &cell = read.sheet.at(c.row, c.column);
        if (c.value.metaType() == QMetaType::fromType<Currency>()) {
            ++numbers;
            ASSERT_EQ(cell.kind, office::CellKind::Number) << c.text.toStdString();
            EXPECT_EQ(cell.currency(), c.value.value<Currency>()) << c.text.toStdString();
            EXPECT_EQ(cell.numberFormat, QStringLiteral("#,##0.00"));
        } else {
            EXPECT_EQ(cell.text, c.text) << c.row << "," << c.column;
        }
    }
    // Guards against a run in which no money cell was compared: with 250 employees this needs more
    // than two such cells per employee on average.
    EXPECT_GT(numbers, 500);
    // The header once, every employee, the report's total as a number.
    int headers = 0;
    int employees = 0;
    bool total = false;
    for (int r = 0; r < read.sheet.rowCount(); ++r) {
        for (int c = 0; c < read.sheet.columnCount(); ++c) {
            const office::Cell &cell = read.sheet.at(r, c);
            // A comparison adds 0 or 1. The pages repeat this title, but the sheet must hold it
            // once.
            headers += cell.text == QStringLiteral("RELAÇÃO DE TESTE POR SETOR");
            employees += cell.text.startsWith(QStringLiteral("FUNCIONÁRIO "));
            total = total || (cell.kind == office::CellKind::Number && cell.currency() == data.totalGross);
        }
    }
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(employees, 250);
    EXPECT_TRUE(total);
}

// The filters are never handed to the report: that they exist is enough for the dialog to offer
// them. Two PDF filters are alive, yet the PDF entry must appear once.
TEST_F(ReportExport, SaveDialogOffersEveryFilterAndWritesTheChosenOne)
{
    // What the main form holds for the whole program.
    PdfFilter pdf;
    XlsxFilter xlsx;
    PdfFilter formsOwn; // RLPDFFilter1 of a form that also writes files without preview
    // Two sectors with 2 and 3 employees; the content plays no part here.
    test::PayrollData small({2, 3});
    test::PayrollReport pr(small);
    QStringList offered;
    // Answers the preview. save() opens the file dialog while this lambda is still running, and
    // that dialog takes the answer queued next.
    prompter->answerModal([&](QObject *form) {
        qobject_cast<ReportPreview *>(form)->save();
        return mrCancel;
    });
    prompter->answerModal([&](QObject *form) {
        auto *dialog = qobject_cast<QFileDialog *>(form);
        EXPECT_NE(dialog, nullptr);
        // Both returns are cast to int, because a lambda without a declared return type needs the
        // same type in each of them.
        if (!dialog)
            return int(mrCancel);
        offered = dialog->nameFilters();
        dialog->selectNameFilter(QStringLiteral("Planilha Excel (*.xlsx)"));
        // Chosen without an extension; the file checked below ends in .xlsx, the extension of the
        // selected filter.
        dialog->selectFile(path("escolhido"));
        return int(mrOk);
    });
    EXPECT_TRUE(pr.report.preview());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("Planilha Excel (*.xlsx)")}));
    EXPECT_TRUE(QFileInfo::exists(path("escolhido.xlsx")));
    EXPECT_TRUE(office::readFirstSheet(path("escolhido.xlsx")).ok);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join('\n').toStdString();
}

// Follows the print button's path from the preview into the print dialog and reads what came out.
TEST_F(ReportExport, PrintDialogPrintsTheChosenPages)
{
    test::PayrollReport pr(data);
    prompter->answerModal([&](QObject *form) {
        qobject_cast<ReportPreview *>(form)->print();
        return mrCancel;
    });
    prompter->answerModal([&](QObject *form) {
        auto *dialog = qobject_cast<QPrintDialog *>(form);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(mrCancel);
        // The dialog's printer is turned to a PDF file, so the test needs no paper and can read
        // the result.
        QPrinter *printer = dialog->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path("impresso.pdf"));
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 3);
        return int(mrOk);
    });
    EXPECT_TRUE(pr.report.preview());
    const QStringList printed = pdfPages(path("impresso.pdf"));
    ASSERT_EQ(printed.size(), 2) << printed.value(0).toStdString();
    const int pages = pr.report.prepared().pageCount();
    // A partial print keeps the numbering of the whole report: its first sheet says 2, not 1.
    EXPECT_TRUE(printed.at(0).contains(QStringLiteral("Pag....:2/%1").arg(pages)));
    EXPECT_TRUE(printed.at(1).contains(QStringLiteral("Pag....:3/%1").arg(pages)));
}

// Drives an open preview from inside its modal answer; the calls build on each other, since each
// starts from the page the one before it left.
TEST_F(ReportExport, PreviewNavigatesZoomsAndSearches)
{
    test::PayrollReport pr(data);
    const PreparedReport prepared = pr.report.prepare();
    const int page200 = prepared.pagesWith(QStringLiteral("FUNCIONÁRIO 200")).value(0);
    // value(0) gives 0 when the name is not found, so this rejects a missing name as well as a hit
    // on page 1, where the search would not have to move.
    ASSERT_GT(page200, 1);
    prompter->answerModal([&](QObject *form) -> int {
        auto *p = qobject_cast<ReportPreview *>(form);
        EXPECT_EQ(p->pageCount(), prepared.pageCount());
        EXPECT_EQ(p->currentPage(), 1);
        p->nextPage();
        EXPECT_EQ(p->currentPage(), 2);
        p->lastPage();
        EXPECT_EQ(p->currentPage(), prepared.pageCount());
        // Going forward from the last page must stay there.
        p->nextPage();
        EXPECT_EQ(p->currentPage(), prepared.pageCount());
        p->firstPage();
        // Case and accents do not matter.
        EXPECT_TRUE(p->findNext(QStringLiteral("funcionario 200")));
        EXPECT_EQ(p->currentPage(), page200);
        EXPECT_EQ(p->highlights().size(), 1);
        if (const QString keep = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR"); !keep.isEmpty()) {
            p->resize(1100, 800);
            p->zoomToPageWidth();
            p->findNext(QStringLiteral("funcionario 200"));
            p->grab().save(QDir(keep).filePath(QStringLiteral("visualizacao.png")));
        }
        // A text that is nowhere in the report gives false instead of a jump.
        EXPECT_FALSE(p->findNext(QStringLiteral("NÃO EXISTE")));
        // Repeated search walks the hits: every page has its own "Pag....: ".
        p->firstPage();
        EXPECT_TRUE(p->findNext(QStringLiteral("Pag....:")));
        EXPECT_EQ(p->currentPage(), 1);
        EXPECT_TRUE(p->findNext(QStringLiteral("Pag....:")));
        EXPECT_EQ(p->currentPage(), 2);
        // Sets a known large zoom first, so that the fit to the whole page has something to
        // shrink.
        p->setZoom(2.0);
        EXPECT_DOUBLE_EQ(p->zoom(), 2.0);
        p->zoomToWholePage();
        EXPECT_LT(p->zoom(), 2.0);
        return mrCancel;
    });
    EXPECT_TRUE(pr.report.preview());
}

// A preview reports a bad field name in a message and returns false instead of throwing. No window
// opens, and the caller's table is back on the row it had before.
TEST_F(ReportExport, PreparationErrorShowsReportNameAndReturns)
{
    test::PayrollReport pr(data);
    pr.detail->addDBText(QStringLiteral("Errado"), {0, 0, 10, 4}, &data.table, QStringLiteral("XPTO"));
    data.table.setPosition(7);
    EXPECT_FALSE(pr.report.preview());
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Erro ao preparar o relatório Folha de Teste:\n"
                                         "Campo \"XPTO\" não encontrado em CDS_Zuzaz")});
    EXPECT_TRUE(prompter->modalForms().isEmpty());
    EXPECT_EQ(data.table.position(), 7);
}

// A PDF written without preview to a folder that does not exist fails while
// writing, says why, and leaves no file behind.
TEST_F(ReportExport, PdfToMissingFolderThrowsAndWritesNothing)
{
    test::PayrollReport pr(data);
    const QString target = path("nao_existe/00001.pdf");
    // Without a preview the same kind of trouble arrives as an exception. FAIL() catches the case
    // where the save returns normally.
    try {
        pr.report.saveToFile(target);
        FAIL() << "no error";
    } catch (const ReportError &e) {
        // Only the start is compared, because what follows the path is the reason for the failure.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + target))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    // An extension that is neither .pdf nor .xlsx is refused with the same exception type.
    EXPECT_THROW(pr.report.saveToFile(path("folha.doc")), ReportError);
}

// Pages drawn as images: what a clerk would see (kept in $ZUZAZ_REPORT_PNG_DIR when set).
TEST_F(ReportExport, PagesRenderToImages)
{
    test::PayrollReport pr(data);
    // Saving also prepares the report, so the reference taken next already has pages.
    pr.report.saveToFile(path("folha.pdf"));
    const PreparedReport &r = pr.report.prepared();
    const QString keep = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR");
    // The first and the last page are enough to see the header and the closing totals.
    for (int p : {1, r.pageCount()}) {
        const QImage image = renderPage(r.pages.at(p - 1), 100);
        // A4 at 100 dots per inch: 210 mm gives 827 pixels and 297 mm gives 1169.
        EXPECT_EQ(image.size(), QSize(qRound(210 * 100 / 25.4), qRound(297 * 100 / 25.4)));
        // Something dark was drawn at the top (the header) and the page is mostly white.
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 500);
        // Every second pixel in both directions is a quarter of the image, about 241,690 samples;
        // at most a fifth of them, 48,338, may be dark.
        EXPECT_LT(dark, image.width() * image.height() / 4 / 5);
        if (!keep.isEmpty())
            image.save(QDir(keep).filePath(QStringLiteral("folha-qimage-%1.png").arg(p)));
    }
    if (!keep.isEmpty()) {
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                      path("folha.pdf"), QDir(keep).filePath(QStringLiteral("folha-pdf"))});
    }
}

} // namespace
