#pragma once

#include "ReportTypes.h"

#include <QRectF>
#include <QSizeF>

namespace zuzaz::report {

// Paper, orientation and margins of a report, in millimetres. A4 portrait with
// 10 mm margins unless the form says otherwise.
struct PageSetup {
    double paperWidth = 210;   // of the sheet held upright
    double paperHeight = 297;
    PageOrientation orientation = poPortrait;
    double leftMargin = 10;
    double topMargin = 10;
    double rightMargin = 10;
    double bottomMargin = 10;

    static PageSetup a4(PageOrientation orientation = poPortrait)
    {
        PageSetup p;
        p.orientation = orientation;
        return p;
    }
    // A custom sheet (the pay slip's 210 x 279 mm, its half page 210 x 148.5 mm).
    static PageSetup custom(double widthMm, double heightMm)
    {
        PageSetup p;
        p.paperWidth = widthMm;
        p.paperHeight = heightMm;
        return p;
    }
    void setMargins(double left, double top, double right, double bottom)
    {
        leftMargin = left;
        topMargin = top;
        rightMargin = right;
        bottomMargin = bottom;
    }

    // The page as it is read (landscape swaps the sides).
    QSizeF pageSize() const
    {
        return orientation == poLandscape ? QSizeF(paperHeight, paperWidth) : QSizeF(paperWidth, paperHeight);
    }
    QRectF printableRect() const
    {
        const QSizeF s = pageSize();
        return {leftMargin, topMargin, s.width() - leftMargin - rightMargin, s.height() - topMargin - bottomMargin};
    }
};

} // namespace zuzaz::report
