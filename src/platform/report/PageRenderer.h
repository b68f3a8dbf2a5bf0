#pragma once

#include "PreparedReport.h"

#include <QList>
#include <QRectF>

class QPageLayout;
class QPainter;
class QPrinter;

namespace zuzaz::report {

// Draws a laid-out page with its top-left corner at the painter's origin,
// pxPerMm device pixels to the millimetre. Fonts keep their point sizes
// relative to the page whatever the device (screen, printer, PDF, image).
// Highlights (mm) are shaded over the page (search hits in the preview).
void paintPage(QPainter &painter, const PreparedPage &page, double pxPerMm,
               const QList<QRectF> &highlights = {});

// Renders one page to an image at the given resolution (dots per inch).
QImage renderPage(const PreparedPage &page, double dpi);

// The paper of a page of that size (mm, as read), with no margins.
QPageLayout pageLayoutFor(const QSizeF &sizeMm);

// Prints pages first..last (1-based, inclusive) on a printer set up by the caller
// (its dialog); the paper follows the report's page. Returns false when the
// printer could not start.
bool printPages(const PreparedReport &report, QPrinter &printer, int first, int last);

} // namespace zuzaz::report
