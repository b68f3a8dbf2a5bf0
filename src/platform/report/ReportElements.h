#pragma once

#include "ReportSource.h"
#include "ReportTypes.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>

namespace zuzaz::report {

class Band;
class LayoutEngine;

// Something placed on a band: a text, a picture or a drawing. Geometry is in
// millimetres from the band's top-left corner (in a detail grid, from the
// column's corner). The object name is the component name the form uses
// ("RLLabel3", "RLDBText6").
class Element : public QObject {
    Q_OBJECT
public:
    // Before-print hook of a picture or drawing: may clear printIt.
    using PrintHook = std::function<void(Element *sender, bool &printIt)>;

    explicit Element(Band *band);

    Band *band() const;

    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF &mm) { m_geometry = mm; }
    void setGeometry(double left, double top, double width, double height) { m_geometry = {left, top, width, height}; }

    // Hidden elements never print (the form's design-time Visible).
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // The element's font; without one, the band's (and then the report's).
    QFont font() const;
    void setFont(const QFont &font) { m_font = font; }
    // Family by the original name ("Arial", "Calibri"), mapped to the installed one.
    void setFont(const QString &family, double pointSize, bool bold = false, bool italic = false);
    void setFontSize(double pointSize);
    void setBold(bool bold);

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // Shading behind the element; invalid for none.
    QColor background() const { return m_background; }
    void setBackground(const QColor &color) { m_background = color; }
    // Frame lines (BorderSide flags) and their width in mm.
    int borders() const { return m_borders; }
    void setBorders(int sides, double widthMm = 0.2) { m_borders = sides; m_borderWidth = widthMm; }
    double borderWidth() const { return m_borderWidth; }

    // Lays the element out at the band's origin on the current page.
    virtual void layout(LayoutEngine &engine, const QPointF &origin) = 0;

protected:
    QRectF m_geometry{0, 0, 20, 5};
    bool m_visible = true;
    std::optional<QFont> m_font;
    QColor m_color = Qt::black;
    QColor m_background;
    int m_borders = bsNone;
    double m_borderWidth = 0.2;
};

// An element that prints a text. Its before-print hook receives the text about
// to print and may replace it, or clear printIt to print nothing.
class TextElement : public Element {
    Q_OBJECT
public:
    using TextHook = std::function<void(Element *sender, QString &text, bool &printIt)>;

    explicit TextElement(Band *band);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    // Wrap long texts inside the frame (otherwise a text runs past its frame).
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }

    void setBeforePrint(TextHook hook) { m_beforePrint = std::move(hook); }

    // The text this element would print for the current row, before its hook.
    virtual QString currentText(LayoutEngine &engine) const = 0;
    void layout(LayoutEngine &engine, const QPointF &origin) override;

protected:
    // An exact value behind the text (money), kept for the spreadsheet export.
    virtual std::optional<Currency> currentValue(LayoutEngine &) const { return {}; }

    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wordWrap = false;
    TextHook m_beforePrint;
};

// Fixed text, or text the caller or a handler sets at run time.
class Label : public TextElement {
    Q_OBJECT
public:
    explicit Label(Band *band, const QString &caption = QString());

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

    QString currentText(LayoutEngine &engine) const override;

protected:
    QString m_caption;
};

// A label printed at an angle (degrees, anticlockwise), centred in its frame.
class AngleLabel : public Label {
    Q_OBJECT
public:
    explicit AngleLabel(Band *band, const QString &caption = QString(), double angle = 90);

    double angle() const { return m_angle; }
    void setAngle(double degrees) { m_angle = degrees; }

    void layout(LayoutEngine &engine, const QPointF &origin) override;

private:
    double m_angle;
};

// The value of one field of a data source, as the field displays it (money
// fields carry "#,##0.00"). A display mask, when set, formats numbers instead.
// Text, when set, is printed in front of the value.
class DBText : public TextElement {
    Q_OBJECT
public:
    DBText(Band *band, ReportSource *source, const QString &field);

    ReportSource *dataSource() const { return m_source; }
    void setDataSource(ReportSource *source) { m_source = source; }
    QString dataField() const { return m_field; }
    void setDataField(const QString &field) { m_field = field; }
    QString text() const { return m_text; }
    void setText(const QString &prefix) { m_text = prefix; }
    QString displayMask() const { return m_mask; }
    void setDisplayMask(const QString &mask) { m_mask = mask; }

    QString currentText(LayoutEngine &engine) const override;

protected:
    std::optional<Currency> currentValue(LayoutEngine &) const override;

private:
    ReportSource *m_source;
    QString m_field;
    QString m_text;
    QString m_mask;
};

// An aggregate over the rows printed inside the result's parent: the report,
// a group (restarting with each group), a sub-detail (restarting for each
// master row), or the page when it sits on a page header/footer or column
// footer. Either one field with Info (sum by default) or a DataFormula that
// combines aggregates, "SUM(REMMUN)-SUM(DESCTO)". Exact in Currency.
class DBResult : public TextElement {
    Q_OBJECT
public:
    DBResult(Band *band, ReportSource *source, const QString &field, ResultInfo info = riSum);

    ReportSource *dataSource() const { return m_source; }
    void setDataSource(ReportSource *source) { m_source = source; }
    QString dataField() const { return m_field; }
    void setDataField(const QString &field) { m_field = field; }
    QString dataFormula() const { return m_formula; }
    void setDataFormula(const QString &formula) { m_formula = formula; }
    ResultInfo info() const { return m_info; }
    void setInfo(ResultInfo info) { m_info = info; }
    // "#,##0.00" unless set; a count prints as an integer unless set.
    QString displayMask() const { return m_mask; }
    void setDisplayMask(const QString &mask) { m_mask = mask; }
    QString text() const { return m_text; }
    void setText(const QString &prefix) { m_text = prefix; }

    // The value as it stands while the report is prepared (for handlers).
    Currency value() const { return m_value; }

    QString currentText(LayoutEngine &engine) const override;

protected:
    std::optional<Currency> currentValue(LayoutEngine &engine) const override;

private:
    friend class LayoutEngine;
    ReportSource *m_source;
    QString m_field;
    QString m_formula;
    ResultInfo m_info;
    QString m_mask;
    QString m_text;
    mutable Currency m_value;
};

// Date, time, page number, last page number, "page/last" or the title.
class SystemInfo : public TextElement {
    Q_OBJECT
public:
    SystemInfo(Band *band, SystemInfoKind info, const QString &prefix = QString());

    SystemInfoKind info() const { return m_info; }
    void setInfo(SystemInfoKind info) { m_info = info; }
    QString text() const { return m_text; }
    void setText(const QString &prefix) { m_text = prefix; }

    QString currentText(LayoutEngine &engine) const override;

private:
    SystemInfoKind m_info;
    QString m_text;
};

// A picture from a file or given by the form (company logo, signature).
class Picture : public Element {
    Q_OBJECT
public:
    explicit Picture(Band *band);

    void setFileName(const QString &path) { m_fileName = path; m_image = QImage(); }
    QString fileName() const { return m_fileName; }
    void setImage(const QImage &image) { m_image = image; m_fileName.clear(); }
    ImageScaling scaling() const { return m_scaling; }
    void setScaling(ImageScaling scaling) { m_scaling = scaling; }
    void setBeforePrint(PrintHook hook) { m_beforePrint = std::move(hook); }

    void layout(LayoutEngine &engine, const QPointF &origin) override;

private:
    QString m_fileName;
    QImage m_image;
    ImageScaling m_scaling = isKeepAspect;
    PrintHook m_beforePrint;
};

// A picture read from a blob field of a data source (PNG, JPEG, BMP bytes).
class DBImage : public Element {
    Q_OBJECT
public:
    DBImage(Band *band, ReportSource *source, const QString &field);

    ReportSource *dataSource() const { return m_source; }
    void setDataSource(ReportSource *source) { m_source = source; }
    QString dataField() const { return m_field; }
    ImageScaling scaling() const { return m_scaling; }
    void setScaling(ImageScaling scaling) { m_scaling = scaling; }
    void setBeforePrint(PrintHook hook) { m_beforePrint = std::move(hook); }

    void layout(LayoutEngine &engine, const QPointF &origin) override;

private:
    ReportSource *m_source;
    QString m_field;
    ImageScaling m_scaling = isKeepAspect;
    PrintHook m_beforePrint;
};

// Lines and frames. A line runs across the middle of its frame
// (horizontal when wider than high, vertical otherwise) unless set diagonal.
class Draw : public Element {
    Q_OBJECT
public:
    enum LineDirection { ldAuto, ldHorizontal, ldVertical, ldDiagonalDown, ldDiagonalUp };

    Draw(Band *band, DrawKind kind);

    DrawKind kind() const { return m_kind; }
    void setKind(DrawKind kind) { m_kind = kind; }
    void setLineDirection(LineDirection direction) { m_direction = direction; }
    double penWidth() const { return m_penWidth; }
    void setPenWidth(double mm) { m_penWidth = mm; }
    // Shading inside a frame; invalid for none.
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color) { m_fill = color; }
    void setBeforePrint(PrintHook hook) { m_beforePrint = std::move(hook); }

    void layout(LayoutEngine &engine, const QPointF &origin) override;

private:
    DrawKind m_kind;
    LineDirection m_direction = ldAuto;
    double m_penWidth = 0.2;
    QColor m_fill;
    PrintHook m_beforePrint;
};

} // namespace zuzaz::report
