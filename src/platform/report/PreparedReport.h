#pragma once

#include "ReportTypes.h"
#include "platform/currency/Currency.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace zuzaz::report {

// One thing drawn on a laid-out page. Positions are millimetres from the
// page's top-left corner.
// A report keeps every item of every page until it is written (tens of thousands of pay
// slips at once), so the item is kept small: no padding between its members (the small
// ones last) and a money value held as such rather than in a QVariant.
struct PageItem {
    enum Kind : quint8 { Text, Line, Rectangle, Ellipse, Picture };

    QRectF rect;                 // frame of the text, box or picture
    QLineF line;                 // for Line
    QString text;
    QFont font;
    QColor color = Qt::black;    // text or pen colour
    QColor fill;                 // background or shading; invalid = none
    double angle = 0;            // degrees, anticlockwise, for rotated labels
    double penWidth = 0.2;       // mm, for lines and frames
    QImage image;

    // Where it came from, for the text model and the exports.
    QString band;                // band object name
    QString element;             // element object name
    std::optional<Currency> value; // exact value of a money text, when it has one

    int flags = 0;               // Qt::Alignment | Qt::TextWordWrap for text
    int borders = bsNone;        // frame lines around a text
    ImageScaling scaling = isKeepAspect;
    BandType bandType = btDetail;
    Kind kind = Text;
    bool pageBand = false;       // printed as part of every page (page header/footer, repeated column header)
};

} // namespace zuzaz::report

// Every member moves by a plain memory copy: lists of items grow without copying them one by one.
Q_DECLARE_TYPEINFO(zuzaz::report::PageItem, Q_RELOCATABLE_TYPE);

namespace zuzaz::report {

struct PreparedPage {
    int number = 0;              // 1-based
    QSizeF sizeMm;
    QList<PageItem> items;
};

// A line of the text model: which text, on which page, in which band.
struct TextEntry {
    int page = 0;
    QString band;
    BandType bandType = btDetail;
    QString element;
    QString text;
    QRectF rect;
};

// All pages of a prepared report, ready to draw, print, export or read back.
class PreparedReport {
public:
    QString title;
    QList<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }

    // Every text drawn, page by page, top to bottom then left to right.
    QList<TextEntry> textModel() const;
    // The texts of one page (1-based), in reading order.
    QStringList pageTexts(int page) const;
    // The texts of one band kind on one page, in reading order.
    QStringList bandTexts(int page, BandType type) const;
    // Pages (1-based) whose texts contain the text (case-insensitive).
    QList<int> pagesWith(const QString &text) const;
    // "page|band|element|text|left,top" lines, for failure messages.
    QString dump() const;
};

} // namespace zuzaz::report
