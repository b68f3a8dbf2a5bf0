#include "PdfExport.h"
#include "platform/textfile/MotivoArquivo.h"
#include "platform/textfile/TextFile.h"

#include "PageRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zuzaz::report {

namespace {

constexpr int PdfResolution = 1200;

[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                          .arg(QDir::toNativeSeparators(path), why));
}

// The PDF engine compresses every page in buffers it allocates and frees page by page. glibc
// gives such blocks back to the kernel at once (unmapped, or the heap's top trimmed) and maps
// them again, zero-filled, for the next page: two thirds of the time of a run of pay slips
// went to that. While a PDF is written the freed blocks stay in the heap for the next page.
// Afterwards the limits are those glibc reaches by itself once it has freed a large block
// (blocks up to 32 MB from the heap, a free top over twice that given back), so that many
// PDFs in a row (one per employee) do not pay for it each time.
class KeepPageBuffers {
public:
    KeepPageBuffers()
    {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
    }
    ~KeepPageBuffers()
    {
#if defined(__GLIBC__)
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
    }
    KeepPageBuffers(const KeepPageBuffers &) = delete;
    KeepPageBuffers &operator=(const KeepPageBuffers &) = delete;
};

} // namespace

void writePdf(const PreparedReport &report, const QString &path)
{
    const KeepPageBuffers buffers;
    if (report.pages.isEmpty())
        fail(path, QStringLiteral("o relatório não tem páginas"));
    QSaveFile file(path);
    if (!abreSomenteDono(file))
        fail(path, textfile::motivoArquivo(file));
    {
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Zuzaz"));
        writer.setPageLayout(pageLayoutFor(report.pages.first().sizeMm));
        QPainter painter;
        if (!painter.begin(&writer))
            fail(path, QStringLiteral("falha ao iniciar o PDF"));
        const double k = PdfResolution / 25.4;
        for (int i = 0; i < report.pages.size(); ++i) {
            const PreparedPage &page = report.pages.at(i);
            if (i > 0) {
                if (page.sizeMm != report.pages.at(i - 1).sizeMm)
                    writer.setPageLayout(pageLayoutFor(page.sizeMm));
                writer.newPage();
            }
            paintPage(painter, page, k);
        }
        painter.end();
    }
    if (!file.commit())
        fail(path, textfile::motivoArquivo(file));
}

} // namespace zuzaz::report
