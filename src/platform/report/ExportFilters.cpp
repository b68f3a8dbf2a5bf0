/*
 * Keeps a list of the live export filters and picks one by file extension. A filter adds itself to
 * the list on construction and leaves it on destruction; saveByExtension() asks the list first and
 * falls back to the PDF and XLSX writers, so those two formats need no filter object.
 */
#include "ExportFilters.h"

#include "PdfExport.h"
#include "XlsxExport.h"

#include <QDir>
#include <QFileInfo>

namespace zuzaz::report {

namespace {

// Holds plain pointers and owns none of them; the static list is made on first use, so it exists
// before the first filter is added.
QList<ExportFilter *> &registry()
{
    static QList<ExportFilter *> filters;
    return filters;
}

QString normalized(QString extension)
{
    // " .PDF" becomes "pdf"; only one leading point is dropped.
    extension = extension.trimmed().toLower();
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    return extension;
}

} // namespace

ExportFilter::ExportFilter(const QString &displayName, const QString &extension, QObject *owner)
    : QObject(owner), m_displayName(displayName), m_extension(normalized(extension))
{
    registry().append(this);
}

ExportFilter::~ExportFilter()
{
    registry().removeAll(this);
}

QString ExportFilter::dialogFilter() const
{
    // Both texts go into one arg() call, so a percent sequence inside the display name is not
    // replaced.
    return QStringLiteral("%1 (*.%2)").arg(m_displayName, m_extension);
}

QList<ExportFilter *> ExportFilter::all()
{
    return registry();
}

ExportFilter *ExportFilter::forExtension(const QString &extension)
{
    const QString ext = normalized(extension);
    for (ExportFilter *f : std::as_const(registry()))
        if (f->defaultExt() == ext)
            return f;
    return nullptr;
}

PdfFilter::PdfFilter(QObject *owner) : ExportFilter(QStringLiteral("Documento PDF"), QStringLiteral("pdf"), owner) {}

void PdfFilter::write(const PreparedReport &report, const QString &path) const
{
    writePdf(report, path);
}

XlsxFilter::XlsxFilter(QObject *owner)
    : ExportFilter(QStringLiteral("Planilha Excel"), QStringLiteral("xlsx"), owner)
{
}

void XlsxFilter::write(const PreparedReport &report, const QString &path) const
{
    writeXlsx(report, path);
}

void saveByExtension(const PreparedReport &report, const QString &path)
{
    // suffix() takes what follows the last point: "folha.01.PDF" gives "PDF", normalized to "pdf".
    const QString ext = normalized(QFileInfo(path).suffix());
    if (const ExportFilter *f = ExportFilter::forExtension(ext)) {
        f->write(report, path);
        return;
    }
    if (ext == QLatin1String("pdf"))
        writePdf(report, path);
    else if (ext == QLatin1String("xlsx"))
        writeXlsx(report, path);
    else
        throw ReportError(QStringLiteral("Nenhum filtro de exportação para o arquivo %1")
                              .arg(QDir::toNativeSeparators(path)));
}

} // namespace zuzaz::report
