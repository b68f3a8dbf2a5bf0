#pragma once

#include <QString>
#include <stdexcept>

namespace zuzaz::report {

// Kind of a band. Inside the report, btHeader and btFooter print at the top and
// the bottom of every page; inside a group or a sub-detail, btHeader opens each
// group (or the rows of the sub-detail) and btSummary closes it.
enum BandType {
    btHeader,
    btTitle,         // once, on the first page, after the page headers
    btColumnHeader,  // at the top of every page (inside a group: every page of that group)
    btDetail,        // once per row of the data source
    btColumnFooter,  // after the last band of every page
    btSummary,       // once at the end of its parent (report, group or sub-detail)
    btFooter,        // at the bottom of every page
};

// A new page before a band or group starts, or after it ends.
enum PageBreaking { pbNone, pbBeforePrint, pbAfterPrint };

// What a result computes over the rows of its scope.
enum ResultInfo { riSum, riCount, riAverage, riMinimum, riMaximum };

// What a system field shows.
enum SystemInfoKind {
    itDate,            // "dd/mm/yyyy" of the print
    itTime,            // "hh:mm:ss" of the print
    itPageNumber,      // this page's number
    itLastPageNumber,  // the number of pages of the report
    itPagePreview,     // "page/last"
    itTitle,           // the report's title
};

enum PageOrientation { poPortrait, poLandscape };

enum DrawKind { dkLine, dkRectangle, dkEllipse };

// Which sides of an element or band get a line.
enum BorderSide { bsNone = 0, bsLeft = 1, bsTop = 2, bsRight = 4, bsBottom = 8, bsAll = 15 };

// How a picture fills its frame.
enum ImageScaling { isKeepAspect, isStretch, isNone };

// Raised while a report is prepared or written (a field that does not exist, a
// file that cannot be written). The preview shows it with the report's name.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace zuzaz::report
