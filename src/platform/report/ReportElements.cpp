/*
 * Turns the elements of a band into page items. Each layout() skips hidden elements, runs the
 * before-print hook, shifts the millimetre geometry by the band's origin and hands a PageItem to
 * the engine. Most text elements share TextElement::layout() and differ only in currentText() and
 * currentValue(), which read the source's current row or the engine's running state. Angled
 * labels, pictures and drawings have layouts of their own.
 */
#include "ReportElements.h"

#include "platform/currency/DisplayMask.h"
#include "LayoutEngine.h"
#include "ReportBands.h"
#include "ReportFonts.h"

#include "platform/currency/BrDate.h"

namespace zuzaz::report {

// ---------------------------------------------------------------- Element

Element::Element(Band *band) : QObject(band)
{
    // Registers the element with its band, whose list keeps creation order.
    if (band)
        band->attach(this);
}

Band *Element::band() const
{
    // The cast relies on the parent being the Band given to the constructor; moving an element
    // under another kind of object would break it.
    return static_cast<Band *>(parent());
}

QFont Element::font() const
{
    if (m_font)
        return *m_font;
    return band() ? band()->font() : reportFont();
}

void Element::setFont(const QString &family, double pointSize, bool bold, bool italic)
{
    m_font = reportFont(family, pointSize, bold, italic);
}

void Element::setFontSize(double pointSize)
{
    // Starts from the resolved font, so family and style are kept when only the size changes. The
    // copy is then the element's own, and later font changes on the band no longer reach it.
    QFont f = font();
    f.setPointSizeF(pointSize);
    m_font = f;
}

void Element::setBold(bool bold)
{
    // Fixes the resolved font on the element, as setFontSize() does.
    QFont f = font();
    f.setBold(bold);
    m_font = f;
}

// ---------------------------------------------------------------- TextElement

TextElement::TextElement(Band *band) : Element(band) {}

void TextElement::layout(LayoutEngine &engine, const QPointF &origin)
{
    if (!m_visible)
        return;
    // Kept unchanged so that an edit by the hook can be detected below.
    const QString original = currentText(engine);
    QString text = original;
    bool printIt = true;
    if (m_beforePrint)
        m_beforePrint(this, text, printIt);
    if (!printIt)
        return;
    // An empty text still yields an item when there is shading or a frame to draw, which keeps
    // blank cells of a table visible.
    if (text.isEmpty() && !m_background.isValid() && m_borders == bsNone)
        return;
    PageItem item;
    item.kind = PageItem::Text;
    item.rect = m_geometry.translated(origin);
    item.text = text;
    item.font = font();
    item.color = m_color;
    item.fill = m_background;
    item.borders = m_borders;
    item.penWidth = m_borderWidth;
    // Alignment and wrapping share one integer, using Qt's flag values.
    item.flags = int(m_alignment) | (m_wordWrap ? int(Qt::TextWordWrap) : 0);
    item.element = objectName();
    // The exact value goes along only if the hook left the text alone. If a hook turns an amount
    // into "-", the item carries no number that would contradict what is printed.
    if (text == original)
        item.value = currentValue(engine);
    engine.addItem(std::move(item));
}

// ---------------------------------------------------------------- Label

Label::Label(Band *band, const QString &caption) : TextElement(band), m_caption(caption) {}

QString Label::currentText(LayoutEngine &) const
{
    return m_caption;
}

AngleLabel::AngleLabel(Band *band, const QString &caption, double angle) : Label(band, caption), m_angle(angle)
{
    m_alignment = Qt::AlignCenter;
}

void AngleLabel::layout(LayoutEngine &engine, const QPointF &origin)
{
    if (!m_visible)
        return;
    // Unlike the shared layout, this one passes no wrap flag and no value, and an empty caption
    // prints nothing even when the label has a frame.
    QString text = m_caption;
    bool printIt = true;
    if (m_beforePrint)
        m_beforePrint(this, text, printIt);
    if (!printIt || text.isEmpty())
        return;
    PageItem item;
    item.kind = PageItem::Text;
    item.rect = m_geometry.translated(origin);
    item.text = text;
    item.font = font();
    item.color = m_color;
    item.fill = m_background;
    item.borders = m_borders;
    item.penWidth = m_borderWidth;
    item.flags = int(m_alignment);
    item.angle = m_angle;
    item.element = objectName();
    engine.addItem(std::move(item));
}

// ---------------------------------------------------------------- DBText

DBText::DBText(Band *band, ReportSource *source, const QString &field)
    : TextElement(band), m_source(source), m_field(field)
{
}

QString DBText::currentText(LayoutEngine &engine) const
{
    // Without a binding the element acts as fixed text and prints its prefix alone.
    if (!m_source || m_field.isEmpty())
        return m_text;
    engine.requireField(m_source, m_field);
    if (!m_mask.isEmpty()) {
        const QVariant raw = m_source->value(m_field);
        // With a mask, a null field prints just the prefix instead of a formatted zero.
        if (raw.isNull() || !raw.isValid())
            return m_text;
        // The mask applies only when the field yields a number; otherwise the field's own display
        // text is used below.
        if (const auto number = m_source->currencyValue(m_field))
            return m_text + formatMask(*number, m_mask);
    }
    return m_text + m_source->displayText(m_field);
}

std::optional<Currency> DBText::currentValue(LayoutEngine &) const
{
    // A prefix makes the printed text more than a number, so no value is attached.
    if (!m_source || m_field.isEmpty() || !m_text.isEmpty())
        return {};
    // Narrower than the mask rule in currentText(): a field that is not a currency field may be
    // formatted as a number but gives no value here.
    if (!m_source->isCurrencyField(m_field))
        return {};
    return m_source->currencyValue(m_field);
}

// ---------------------------------------------------------------- DBResult

DBResult::DBResult(Band *band, ReportSource *source, const QString &field, ResultInfo info)
    : TextElement(band), m_source(source), m_field(field), m_info(info)
{
    m_alignment = Qt::AlignRight | Qt::AlignVCenter;
}

QString DBResult::currentText(LayoutEngine &engine) const
{
    // Stored before the hook runs, so a handler reading value() sees the figure about to print.
    // The member is mutable because this method is const.
    m_value = engine.resultValue(*this);
    if (!m_mask.isEmpty())
        return m_text + formatMask(m_value, m_mask);
    // An explicit mask has already won by this point. A count prints without decimals, anything
    // else with two.
    if (engine.resultIsCount(*this))
        return m_text + formatMask(m_value, QStringLiteral("0"));
    return m_text + m_value.toBrazilian(2);
}

std::optional<Currency> DBResult::currentValue(LayoutEngine &engine) const
{
    if (!m_text.isEmpty())
        return {};
    // Asks the engine again, so the answer does not depend on currentText() having run first.
    return engine.resultValue(*this);
}

// ---------------------------------------------------------------- SystemInfo

SystemInfo::SystemInfo(Band *band, SystemInfoKind info, const QString &prefix)
    : TextElement(band), m_info(info), m_text(prefix)
{
}

QString SystemInfo::currentText(LayoutEngine &engine) const
{
    switch (m_info) {
    case itDate:
        return m_text + brdate::format(engine.printMoment().date());
    case itTime:
        return m_text + brdate::formatTime(engine.printMoment().time(), true);
    case itPageNumber:
        return m_text + QString::number(engine.pageNumber());
    case itLastPageNumber:
        // The number of pages is not known while they are being laid out, so the text carries the
        // engine's marker in its place. With itPagePreview, page 3 gives "3/" followed by the
        // marker.
        return m_text + LayoutEngine::lastPageMarker();
    case itPagePreview:
        return m_text + QString::number(engine.pageNumber()) + QLatin1Char('/') + LayoutEngine::lastPageMarker();
    case itTitle:
        return m_text + engine.reportTitle();
    }
    return m_text;
}

// ---------------------------------------------------------------- pictures

namespace {

void addPicture(LayoutEngine &engine, const Element &element, const QPointF &origin, const QImage &image,
                ImageScaling scaling)
{
    // A missing image still produces an item if the element has borders, so its frame prints
    // empty.
    if (image.isNull() && element.borders() == bsNone)
        return;
    PageItem item;
    item.kind = PageItem::Picture;
    item.rect = element.geometry().translated(origin);
    item.image = image;
    item.scaling = scaling;
    item.borders = element.borders();
    item.penWidth = element.borderWidth();
    item.element = element.objectName();
    engine.addItem(std::move(item));
}

} // namespace

Picture::Picture(Band *band) : Element(band) {}

void Picture::layout(LayoutEngine &engine, const QPointF &origin)
{
    if (!m_visible)
        return;
    bool printIt = true;
    if (m_beforePrint)
        m_beforePrint(this, printIt);
    if (!printIt)
        return;
    // A file name takes precedence over a stored image; the setters clear one when the other is
    // set. Loading comes after the hook, so a refused picture costs no file access.
    const QImage image = m_fileName.isEmpty() ? m_image : engine.imageFromFile(m_fileName);
    addPicture(engine, *this, origin, image, m_scaling);
}

DBImage::DBImage(Band *band, ReportSource *source, const QString &field)
    : Element(band), m_source(source), m_field(field)
{
}

void DBImage::layout(LayoutEngine &engine, const QPointF &origin)
{
    if (!m_visible)
        return;
    bool printIt = true;
    if (m_beforePrint)
        m_beforePrint(this, printIt);
    // Without a source not even the frame prints, whereas a null field below can still leave an
    // empty frame.
    if (!printIt || !m_source)
        return;
    engine.requireField(m_source, m_field);
    const QVariant raw = m_source->value(m_field);
    const QImage image = raw.isNull() ? QImage() : engine.imageFromBytes(raw.toByteArray());
    addPicture(engine, *this, origin, image, m_scaling);
}

// ---------------------------------------------------------------- Draw

Draw::Draw(Band *band, DrawKind kind) : Element(band), m_kind(kind) {}

void Draw::layout(LayoutEngine &engine, const QPointF &origin)
{
    if (!m_visible)
        return;
    bool printIt = true;
    if (m_beforePrint)
        m_beforePrint(this, printIt);
    if (!printIt)
        return;
    PageItem item;
    const QRectF r = m_geometry.translated(origin);
    item.rect = r;
    item.color = m_color;
    item.penWidth = m_penWidth;
    item.fill = m_fill;
    item.element = objectName();
    switch (m_kind) {
    case dkLine: {
        item.kind = PageItem::Line;
        LineDirection d = m_direction;
        // Resolved into a local, so m_direction stays automatic and follows later changes of
        // geometry. A 40 by 0.2 frame gives a horizontal line, 0.2 by 40 a vertical one, and a
        // square counts as horizontal.
        if (d == ldAuto)
            d = r.width() >= r.height() ? ldHorizontal : ldVertical;
        switch (d) {
        // Straight lines run through the centre of the frame, which is why addHLine() and
        // addVLine() shift theirs by half the pen width.
        case ldHorizontal: item.line = QLineF(r.left(), r.center().y(), r.right(), r.center().y()); break;
        case ldVertical: item.line = QLineF(r.center().x(), r.top(), r.center().x(), r.bottom()); break;
        case ldDiagonalDown: item.line = QLineF(r.topLeft(), r.bottomRight()); break;
        case ldDiagonalUp: item.line = QLineF(r.bottomLeft(), r.topRight()); break;
        // Not reached, since ldAuto was replaced above; it completes the switch over the
        // enumeration.
        case ldAuto: break;
        }
        break;
    }
    case dkRectangle:
        item.kind = PageItem::Rectangle;
        // With no pen width the rectangle has no outline, only its fill.
        item.borders = m_penWidth > 0 ? bsAll : bsNone;
        break;
    case dkEllipse:
        item.kind = PageItem::Ellipse;
        break;
    }
    engine.addItem(std::move(item));
}

} // namespace zuzaz::report
