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

namespace zuzaz::report {

namespace {

constexpr int PdfResolution = 1200;

[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                          .arg(QDir::toNativeSeparators(path), why));
}

} // namespace

void writePdf(const PreparedReport &report, const QString &path)
{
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
