#pragma once

#include "PreparedReport.h"

#include <QList>
#include <QObject>
#include <QString>

namespace zuzaz::report {

// An export filter: a way to save a prepared report to a file. Every filter
// that exists is offered in the preview's save dialog (the main form holds one
// PdfFilter and one XlsxFilter for the whole program); a report saved straight
// to a file uses the filter its extension selects.
class ExportFilter : public QObject {
    Q_OBJECT
public:
    ExportFilter(const QString &displayName, const QString &extension, QObject *owner);
    ~ExportFilter() override;

    // "Documento PDF", "Planilha Excel".
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &name) { m_displayName = name; }
    // Without the point: "pdf", "xlsx".
    QString defaultExt() const { return m_extension; }
    // The file the caller chose for this filter (kept for the caller; the save
    // call names its file).
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &path) { m_fileName = path; }
    // "Documento PDF (*.pdf)" for a file dialog.
    QString dialogFilter() const;

    // Writes the pages to the file; throws ReportError.
    virtual void write(const PreparedReport &report, const QString &path) const = 0;

    // Every filter alive, in the order they were made.
    static QList<ExportFilter *> all();
    // The first live filter for an extension ("pdf", ".PDF"), or null.
    static ExportFilter *forExtension(const QString &extension);

private:
    QString m_displayName;
    QString m_extension;
    QString m_fileName;
};

// PDF documents: "Documento PDF".
class PdfFilter : public ExportFilter {
    Q_OBJECT
public:
    explicit PdfFilter(QObject *owner = nullptr);
    void write(const PreparedReport &report, const QString &path) const override;
};

// Excel workbooks (.xlsx): "Planilha Excel".
class XlsxFilter : public ExportFilter {
    Q_OBJECT
public:
    explicit XlsxFilter(QObject *owner = nullptr);
    void write(const PreparedReport &report, const QString &path) const override;
};

// Writes the report by the file's extension: a live filter for it, else the
// standard PDF or spreadsheet writer. Throws ReportError for any other extension.
void saveByExtension(const PreparedReport &report, const QString &path);

} // namespace zuzaz::report
