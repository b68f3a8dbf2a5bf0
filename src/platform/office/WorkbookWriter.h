#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

namespace zuzaz::office {

// Builds an .xlsx workbook in memory and writes it in one go: save() writes a
// temporary file and only then replaces the target, so a failed save leaves the
// target as it was (absent or the previous file), never half written.
//
// Rows and columns count from 0 (row 0 is the sheet's row 1, column 0 its
// column A). Writing before addSheet() goes to a first sheet named "Planilha1".
// Number formats use the file's own notation ("#,##0.00", "dd/mm/yyyy"); the
// spreadsheet shows them with the reader's decimal comma and thousands points.
class WorkbookWriter {
public:
    static inline const QString MoneyFormat = QStringLiteral("#,##0.00");
    static inline const QString DateFormat = QStringLiteral("dd/mm/yyyy");
    static inline const QString DateTimeFormat = QStringLiteral("dd/mm/yyyy hh:mm:ss");

    WorkbookWriter();
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    // Adds a sheet and makes it the one written to; returns its index. An empty
    // name gives "Planilha<n>". Names are checked on save (at most 31 characters,
    // none of []:*?/\, unique).
    int addSheet(const QString &name = QString());
    // Makes an added sheet the one written to.
    void selectSheet(int index);
    int sheetCount() const;

    // Width of a column in characters.
    void setColumnWidth(int column, double width);
    // Every cell of the row is written bold (title rows).
    void setRowBold(int row);

    void writeText(int row, int column, const QString &text, bool bold = false);
    void writeNumber(int row, int column, double value, const QString &numberFormat = QString());
    void writeInteger(int row, int column, qint64 value, const QString &numberFormat = QString());
    // Money as a number cell; the format gives the decimals shown ("#,##0.00").
    void writeCurrency(int row, int column, const Currency &value, const QString &numberFormat = MoneyFormat);
    // A null date leaves the cell empty.
    void writeDate(int row, int column, const QDate &date, const QString &numberFormat = DateFormat);
    void writeDateTime(int row, int column, const QDateTime &dateTime, const QString &numberFormat = DateTimeFormat);

    // Writes the workbook to the path (.xlsx). On failure returns false, sets
    // *error to a message in Portuguese and leaves the target untouched.
    bool save(const QString &path, QString *error = nullptr) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace zuzaz::office
