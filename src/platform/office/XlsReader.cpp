// Reads the first worksheet of an old .xls workbook (BIFF in a compound file)
// through FreeXL. FreeXL tells dates from numbers by the cells' formats and hands
// them over as ISO text; the serial is rebuilt from it. Formula results,
// booleans and error values come from BiffRecords.cpp.

#include "platform/office/CellValues.h"
#include "platform/office/SheetReaders.h"

#include <QFile>
#include <algorithm>
#include <QLocale>
#include <freexl.h>

namespace zuzaz::office::detail {

namespace {

using cellvalues::FormatKind;

class FreeXlHandle {
public:
    explicit FreeXlHandle(const QString &path)
    {
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (rc != FREEXL_OK) {
            close();
            damaged(QStringLiteral("freexl_open failed: %1").arg(rc));
        }
    }
    ~FreeXlHandle() { close(); }
    FreeXlHandle(const FreeXlHandle &) = delete;
    FreeXlHandle &operator=(const FreeXlHandle &) = delete;

    const void *get() const { return m_handle; }

    unsigned int info(unsigned short what) const
    {
        unsigned int value = 0;
        if (freexl_get_info(m_handle, what, &value) != FREEXL_OK)
            damaged(QStringLiteral("freexl_get_info %1 failed").arg(what));
        return value;
    }

private:
    void close()
    {
        if (m_handle)
            freexl_close(m_handle);
        m_handle = nullptr;
    }

    const void *m_handle = nullptr;
};

void setNumber(Cell &cell, const QString &raw, const QString &plain, double value)
{
    cell.kind = CellKind::Number;
    cell.raw = raw;
    cell.number = plain;
    cell.value = value;
    cell.text = cellvalues::brazilianNumberText(plain);
}

// FreeXL's "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
void setDate(Cell &cell, const QString &text, FormatKind kind, bool date1904)
{
    QDate date(1899, 12, 30);
    QTime time(0, 0);
    if (kind != FormatKind::Time)
        date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (kind != FormatKind::Date)
        time = QTime::fromString(text.right(8), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid()) {
        // A serial the calendar has no day for (29/02/1900): keep what was shown.
        cell.kind = CellKind::Text;
        cell.text = text;
        return;
    }
    cell.kind = CellKind::Date;
    cell.date = date;
    cell.time = time;
    cell.value = cellvalues::dateTimeToSerial(date, time, date1904);
    cell.number = cellvalues::plainDecimal(cell.value);
    cell.raw = QString::number(cell.value, 'g', QLocale::FloatingPointShortest);
    cell.text = cellvalues::dateDisplayText(date, time, kind);
}

} // namespace

Sheet readXls(const QString &path, const QByteArray &bytes)
{
    if (isEncryptedPackage(bytes))
        throw ReadFailure{ReadFailure::Reason::PasswordProtected, QStringLiteral("encrypted package")};
    const FreeXlHandle xls(path);
    if (xls.info(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED)
        throw ReadFailure{ReadFailure::Reason::PasswordProtected, QStringLiteral("obfuscated BIFF")};
    const bool date1904 = xls.info(FREEXL_BIFF_DATEMODE) == FREEXL_BIFF_DATEMODE_1904;
    if (xls.info(FREEXL_BIFF_SHEET_COUNT) == 0)
        damaged(QStringLiteral("no worksheet"));

    Sheet sheet;
    const char *name = nullptr;
    if (freexl_get_worksheet_name(xls.get(), 0, &name) != FREEXL_OK)
        damaged(QStringLiteral("no worksheet name"));
    sheet.name = QString::fromUtf8(name);
    if (freexl_select_active_worksheet(xls.get(), 0) != FREEXL_OK)
        damaged(QStringLiteral("cannot select the first worksheet"));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK)
        damaged(QStringLiteral("no worksheet dimensions"));
    // The dimensions may name an empty far cell: only a value there is refused (by the sheet).
    rows = std::min(rows, unsigned(MaxLinhasPlanilha) + 1);
    columns = std::min<unsigned short>(columns, MaxColunasPlanilha + 1);

    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(xls.get(), r, c, &value) != FREEXL_OK)
                damaged(QStringLiteral("cannot read cell %1,%2").arg(r).arg(c));
            Cell cell;
            switch (value.type) {
            case FREEXL_CELL_INT: {
                const QString text = QString::number(value.value.int_value);
                setNumber(cell, text, text, double(value.value.int_value));
                break;
            }
            case FREEXL_CELL_DOUBLE:
                setNumber(cell, QString::number(value.value.double_value, 'g', QLocale::FloatingPointShortest),
                          cellvalues::plainDecimal(value.value.double_value), value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell.kind = CellKind::Text;
                cell.text = QString::fromUtf8(value.value.text_value);
                break;
            case FREEXL_CELL_DATE:
                setDate(cell, QString::fromUtf8(value.value.text_value), FormatKind::Date, date1904);
                break;
            case FREEXL_CELL_DATETIME:
                setDate(cell, QString::fromUtf8(value.value.text_value), FormatKind::DateTime, date1904);
                break;
            case FREEXL_CELL_TIME:
                setDate(cell, QString::fromUtf8(value.value.text_value), FormatKind::Time, date1904);
                break;
            default:
                continue;  // empty
            }
            sheet.set(int(r), int(c), std::move(cell));
        }
    }

    // Formula results, booleans and error values, which FreeXL does not give.
    const QByteArray stream = biffWorkbookStream(bytes);
    if (!stream.isEmpty()) {
        for (const BiffCell &c : biffFormulaAndBooleanCells(stream, sheet.name, date1904))
            sheet.set(c.row, c.column, c.cell);
    }
    return sheet;
}

} // namespace zuzaz::office::detail
