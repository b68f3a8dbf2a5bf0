/*
 * Every page goes through one drawing routine that scales millimetres to device pixels by the
 * factor k and paints the items in list order, so a later item covers an earlier one. The image
 * and printer paths each derive k from their own resolution, open a painter and hand it to that
 * routine. An image is one page; printing walks a range of pages under a single painter, with the
 * paper layout set before the painter starts.
 */
#include "PageRenderer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace zuzaz::report {

namespace {

QRectF toPx(const QRectF &mm, double k)
{
    return {mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k};
}

QPen penFor(const QColor &color, double widthMm, double k)
{
    // An invalid colour falls back to black. The width never drops below one device pixel: 0.2 mm
    // at k = 3.78 would be 0.76 and becomes 1.
    QPen pen(color.isValid() ? color : QColor(Qt::black));
    pen.setWidthF(qMax(widthMm * k, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawBorders(QPainter &p, const QRectF &r, int sides, const QPen &pen)
{
    if (sides == bsNone)
        return;
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The full frame is one rectangle, so its corners are joined by the mitred pen; any other
    // value is tested side by side as a bit mask.
    if (sides == bsAll) {
        p.drawRect(r);
        return;
    }
    if (sides & bsTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (sides & bsBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
    if (sides & bsLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (sides & bsRight)
        p.drawLine(r.topRight(), r.bottomRight());
}

void drawPicture(QPainter &p, const QRectF &r, const QImage &image, ImageScaling scaling, double k)
{
    if (image.isNull())
        return;
    QRectF target = r;
    if (scaling == isKeepAspect) {
        QSizeF s = image.size();
        // The largest size of the same proportions that fits, then centred: a 200 x 100 image in a
        // 50 x 50 frame becomes 50 x 25, starting 12.5 below the top.
        s.scale(r.size(), Qt::KeepAspectRatio);
        target = QRectF(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2, s.width(),
                        s.height());
    } else if (scaling == isNone) {
        // Natural size at 96 dpi, clipped to the frame.
        const double perPixel = 25.4 / 96.0 * k;
        target = QRectF(r.topLeft(), QSizeF(image.width() * perPixel, image.height() * perPixel)).intersected(r);
    }
    p.drawImage(target, image);
}

} // namespace

void paintPage(QPainter &p, const PreparedPage &page, double k, const QList<QRectF> &highlights)
{
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    // A point is 1/72 inch: keep the text at its size on the page at any scale.
    const double fontScale = k * 25.4 / dpi;

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.fillRect(QRectF(0, 0, page.sizeMm.width() * k, page.sizeMm.height() * k), Qt::white);

    // Most texts of a page share a few fonts and colours: set them only when they change
    // (the painter resolves a font again on every setFont, even the same one).
    QFont lastFont;
    // Needed because the first item's font may equal a default QFont; without the flag, scaledFont
    // would never be filled for it.
    bool hasFont = false;
    bool fontSet = false;
    QFont scaledFont;
    for (const PageItem &item : page.items) {
        const QRectF r = toPx(item.rect, k);
        switch (item.kind) {
        case PageItem::Text: {
            if (item.fill.isValid())
                p.fillRect(r, item.fill);
            if (!hasFont || !(item.font == lastFont)) {
                lastFont = item.font;
                hasFont = true;
                scaledFont = item.font;
                scaledFont.setPointSizeF(item.font.pointSizeF() * fontScale);
                fontSet = false;
            }
            if (!fontSet) {
                // Set before the save() of a rotated text, so the matching restore() keeps this
                // font and fontSet stays true to the painter's state.
                p.setFont(scaledFont);
                fontSet = true;
            }
            p.setPen(item.color);
            if (item.angle != 0) {
                p.save();
                p.translate(r.center());
                // Positive painter angles turn clockwise, hence the minus sign for an
                // anticlockwise item angle.
                p.rotate(-item.angle);
                // Nearer to vertical than to horizontal, the text box swaps its sides so that
                // lines run along the frame's long way: at 90 degrees a 10 x 40 frame gives a 40 x
                // 10 box. 180 degrees leaves a remainder of 0 and no swap.
                const bool across = std::abs(std::remainder(item.angle, 180.0)) > 45;
                const QSizeF s = across ? QSizeF(r.height(), r.width()) : r.size();
                p.drawText(QRectF(-s.width() / 2, -s.height() / 2, s.width(), s.height()),
                           item.flags | Qt::TextDontClip, item.text);
                p.restore();
            } else {
                // A framed text keeps off its frame.
                const double pad = item.borders != bsNone ? 0.8 * k : 0.0;
                p.drawText(r.adjusted(pad, 0, -pad, 0), item.flags | Qt::TextDontClip, item.text);
            }
            // Drawn after the rotation is undone, so the frame stays upright; item.color belongs
            // to the text, so the frame is black.
            if (item.borders != bsNone)
                drawBorders(p, r, item.borders, penFor(Qt::black, item.penWidth, k));
            break;
        }
        case PageItem::Line:
            p.setPen(penFor(item.color, item.penWidth, k));
            p.drawLine(QLineF(item.line.p1() * k, item.line.p2() * k));
            break;
        case PageItem::Rectangle:
            if (item.fill.isValid())
                p.fillRect(r, item.fill);
            if (item.borders != bsNone)
                drawBorders(p, r, item.borders, penFor(item.color, item.penWidth, k));
            break;
        case PageItem::Ellipse:
            p.setPen(penFor(item.color, item.penWidth, k));
            // The brush is set even when there is no fill, since an earlier ellipse may have left
            // its own on the painter.
            p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            p.drawEllipse(r);
            break;
        case PageItem::Picture:
            drawPicture(p, r, item.image, item.scaling, k);
            if (item.borders != bsNone)
                drawBorders(p, r, item.borders, penFor(Qt::black, item.penWidth, k));
            break;
        }
    }

    // Painted last and half transparent, so the text below stays readable. The extra 2 and 1 are
    // device pixels, the same at any scale.
    if (!highlights.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 0, 90));
        for (const QRectF &h : highlights)
            p.drawRect(toPx(h, k).adjusted(-2, -1, 2, 1));
    }
    p.restore();
}

QImage renderPage(const PreparedPage &page, double dpi)
{
    const double k = dpi / 25.4;
    QImage image(qRound(page.sizeMm.width() * k), qRound(page.sizeMm.height() * k), QImage::Format_RGB32);
    // Must precede the painter: paintPage reads the image's dpi from it to size the fonts.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(p, page, k);
    p.end();
    return image;
}

QPageLayout pageLayoutFor(const QSizeF &sizeMm)
{
    // The sheet is described upright and turned by the orientation: 297 x 210 becomes 210 x 297 in
    // landscape. A square page counts as portrait.
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF upright = landscape ? sizeMm.transposed() : sizeMm;
    const QPageSize pageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool printPages(const PreparedReport &report, QPrinter &printer, int first, int last)
{
    if (report.pages.isEmpty())
        return false;
    // first is clamped before last, which uses it as lower bound: with 10 pages, 0..99 prints
    // 1..10 and 5..3 prints page 5 alone.
    first = qBound(1, first, report.pageCount());
    last = qBound(first, last, report.pageCount());
    // Puts the origin at the paper's corner, from which item positions are measured.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(report.pages.first().sizeMm));
    printer.setDocName(report.title);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const double k = printer.resolution() / 25.4;
    for (int i = first; i <= last; ++i) {
        // begin() has already opened the first sheet; a new page here for it would leave a blank
        // one.
        if (i > first)
            printer.newPage();
        paintPage(p, report.pages.at(i - 1), k);
    }
    p.end();
    return true;
}

} // namespace zuzaz::report
