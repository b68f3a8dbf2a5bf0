#pragma once

#include "platform/office/CellValues.h"
#include "platform/office/Spreadsheet.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

// The two workbook readers behind readFirstSheet. Each gives the whole first
// worksheet or throws ReadFailure; nothing is half read.
namespace zuzaz::office::detail {

Q_DECLARE_LOGGING_CATEGORY(lcSpreadsheet)

struct ReadFailure {
    enum class Reason { Damaged, PasswordProtected, TooLarge };
    Reason reason = Reason::Damaged;
    QString detail;  // for the log only; TooLarge: the cell beyond the limits ("XFD1048576")
};

[[noreturn]] void damaged(const QString &detail);

// A number cell, or a date cell when the format is a date or time format and the
// value a serial the calendar has. raw: the value as stored; plain: as
// cellvalues::plainDecimal gives it.
Cell numberCell(const QString &raw, const QString &plain, double value, cellvalues::FormatKind kind,
                bool date1904);

// An .xls workbook: a compound file whose "Workbook" stream holds BIFF records.
// The stream of the file's bytes, or an empty array when the file has no such
// stream (an older "Book" stream); throws ReadFailure when the container is damaged.
QByteArray biffWorkbookStream(const QByteArray &file);
// A compound file holding an .xlsx workbook encrypted with a password.
bool isEncryptedPackage(const QByteArray &file);

// The cells of the named worksheet that FreeXL leaves out or misreads in a BIFF8
// stream: formula results (number, date, text, boolean, error), booleans and
// error values. Empty for streams older than BIFF8.
struct BiffCell {
    int row = 0;
    int column = 0;
    Cell cell;
};
QList<BiffCell> biffFormulaAndBooleanCells(const QByteArray &stream, const QString &sheetName, bool date1904);

// An .xlsx workbook (zip package) held in memory.
Sheet readXlsx(const QByteArray &bytes);
// An .xls workbook (compound file with a BIFF stream) at the path, whose bytes
// are given too.
Sheet readXls(const QString &path, const QByteArray &bytes);

} // namespace zuzaz::office::detail
