#pragma once

#include "platform/office/Spreadsheet.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

// The two workbook readers behind readFirstSheet. Each gives the whole first
// worksheet or throws ReadFailure; nothing is half read.
namespace zuzaz::office::detail {

Q_DECLARE_LOGGING_CATEGORY(lcSpreadsheet)

struct ReadFailure {
    enum class Reason { Damaged, PasswordProtected };
    Reason reason = Reason::Damaged;
    QString detail;  // for the log only
};

[[noreturn]] void damaged(const QString &detail);

// An .xlsx workbook (zip package) held in memory.
Sheet readXlsx(const QByteArray &bytes);
// An .xls workbook (compound file with a BIFF stream) at the path.
Sheet readXls(const QString &path);

} // namespace zuzaz::office::detail
