#pragma once

#include "PreparedReport.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace zuzaz::report {

// One cell of the spreadsheet made from a report.
struct SheetCell {
    int row = 0;
    int column = 0;
    QString text;
    QVariant value; // a Currency for money, written as a number
    bool bold = false;
};

// The report as one worksheet: each printed line becomes a row, texts that
// start at the same place across the report share a column, money goes as
// numbers ("#,##0.00"). Page headers and repeated column headers appear once
// (from the first page); page footers, column footers and pictures are left out.
QList<SheetCell> spreadsheetCells(const PreparedReport &report);

// Writes that worksheet to an .xlsx file through the spreadsheet layer, all or
// nothing. Throws ReportError with the reason.
void writeXlsx(const PreparedReport &report, const QString &path);

} // namespace zuzaz::report
