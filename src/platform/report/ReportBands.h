#pragma once

#include "ReportElements.h"
#include "ReportTypes.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QRectF>
#include <functional>
#include <optional>

namespace zuzaz {
class ClientDataSet;
}

namespace zuzaz::report {

class Band;
class Group;
class Report;
class SubDetail;

// Something that holds bands, groups and sub-details in print order: the
// report, a group, a sub-detail.
class Container : public QObject {
    Q_OBJECT
public:
    explicit Container(Container *parent = nullptr);

    // Bands, groups and sub-details in the order they were added.
    const QList<QObject *> &items() const { return m_items; }
    Report *report();
    const Report *report() const;
    Container *parentContainer() const { return m_parentContainer; }

    Band *addBand(BandType type, double heightMm, const QString &name = QString());
    class DetailGrid *addDetailGrid(int columns, double heightMm, const QString &name = QString());
    Group *addGroup(const QString &dataFields, const QString &name = QString());
    SubDetail *addSubDetail(ReportSource *source, const QString &name = QString());
    SubDetail *addSubDetail(ClientDataSet *dataSet, const QString &name = QString());

    // The font of bands that set none.
    QFont font() const;
    void setFont(const QFont &font) { m_font = font; }

private:
    friend class Band;
    void attach(QObject *item) { m_items.append(item); }

    Container *m_parentContainer;
    QList<QObject *> m_items;
    std::optional<QFont> m_font;
};

// A band: a horizontal strip of the page holding elements.
class Band : public QObject {
    Q_OBJECT
public:
    // Before-print hook of a band: may clear printIt to skip the band, or set
    // texts of its elements.
    using PrintHook = std::function<void(Band *sender, bool &printIt)>;

    Band(BandType type, double heightMm, Container *parent);

    BandType bandType() const { return m_type; }
    void setBandType(BandType type) { m_type = type; }
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    Container *container() const { return m_container; }
    const QList<Element *> &elements() const { return m_elements; }

    // Width available to elements: the page's printable width (a column's in a grid).
    virtual double width() const;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Shading of the whole band; invalid for none.
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // Frame lines (BorderSide flags) around the band.
    int borders() const { return m_borders; }
    void setBorders(int sides, double widthMm = 0.2) { m_borders = sides; m_borderWidth = widthMm; }
    double borderWidth() const { return m_borderWidth; }
    PageBreaking pageBreaking() const { return m_pageBreaking; }
    void setPageBreaking(PageBreaking breaking) { m_pageBreaking = breaking; }
    // Grow the band (and its word-wrapped texts) to fit the lines those texts
    // need; the height set is the least it takes.
    bool autoExpand() const { return m_autoExpand; }
    void setAutoExpand(bool on) { m_autoExpand = on; }

    QFont font() const;
    void setFont(const QFont &font) { m_font = font; }
    void setFont(const QString &family, double pointSize, bool bold = false);

    void setBeforePrint(PrintHook hook) { m_beforePrint = std::move(hook); }
    const PrintHook &beforePrint() const { return m_beforePrint; }

    // Elements, geometry in mm from the band's top-left corner.
    Label *addLabel(const QString &name, const QRectF &mm, const QString &caption,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    AngleLabel *addAngleLabel(const QString &name, const QRectF &mm, const QString &caption, double angle);
    DBText *addDBText(const QString &name, const QRectF &mm, ReportSource *source, const QString &field,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    DBResult *addDBResult(const QString &name, const QRectF &mm, ReportSource *source, const QString &field,
                          ResultInfo info = riSum, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
    // The same over a client dataset (through the report's adapter for it).
    DBText *addDBText(const QString &name, const QRectF &mm, ClientDataSet *dataSet, const QString &field,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    DBResult *addDBResult(const QString &name, const QRectF &mm, ClientDataSet *dataSet, const QString &field,
                          ResultInfo info = riSum, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
    DBImage *addDBImage(const QString &name, const QRectF &mm, ClientDataSet *dataSet, const QString &field);
    SystemInfo *addSystemInfo(const QString &name, const QRectF &mm, SystemInfoKind info,
                              const QString &prefix = QString(),
                              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    Picture *addPicture(const QString &name, const QRectF &mm);
    DBImage *addDBImage(const QString &name, const QRectF &mm, ReportSource *source, const QString &field);
    // A horizontal line across (left, top) .. (left + width, top).
    Draw *addHLine(const QString &name, double left, double top, double width, double penMm = 0.2);
    // A vertical line from (left, top) down by height.
    Draw *addVLine(const QString &name, double left, double top, double height, double penMm = 0.2);
    Draw *addBox(const QString &name, const QRectF &mm, double penMm = 0.2, const QColor &fill = QColor());

private:
    friend class Element;
    void attach(Element *element) { m_elements.append(element); }

    BandType m_type;
    double m_height;
    Container *m_container;
    QList<Element *> m_elements;
    bool m_visible = true;
    QColor m_color;
    int m_borders = bsNone;
    double m_borderWidth = 0.2;
    PageBreaking m_pageBreaking = pbNone;
    bool m_autoExpand = false;
    std::optional<QFont> m_font;
    PrintHook m_beforePrint;
};

// A detail band that prints several records side by side (labels, item
// columns). Elements are placed for the first column; the others repeat it,
// filled left to right.
class DetailGrid : public Band {
    Q_OBJECT
public:
    DetailGrid(int columns, double heightMm, Container *parent);

    int colCount() const { return m_columns; }
    void setColCount(int columns) { m_columns = qMax(1, columns); }
    double colSpacing() const { return m_spacing; }
    void setColSpacing(double mm) { m_spacing = mm; }
    // Width of one column.
    double width() const override;
    double columnLeft(int column) const { return column * (width() + m_spacing); }

private:
    int m_columns;
    double m_spacing = 0;
};

// A break group: a new group starts whenever the value of DataFields ("A;B")
// changes from one master row to the next. Holds its own header, detail and
// summary bands, and may hold a nested group.
class Group : public Container {
    Q_OBJECT
public:
    using PrintHook = std::function<void(Group *sender, bool &printIt)>;

    Group(const QString &dataFields, Container *parent);

    QString dataFields() const { return m_dataFields; }
    void setDataFields(const QString &fields) { m_dataFields = fields; }
    PageBreaking pageBreaking() const { return m_pageBreaking; }
    void setPageBreaking(PageBreaking breaking) { m_pageBreaking = breaking; }
    // Runs as each group starts; clearing printIt passes over the group's rows
    // without printing or counting them.
    void setBeforePrint(PrintHook hook) { m_beforePrint = std::move(hook); }
    const PrintHook &beforePrint() const { return m_beforePrint; }

private:
    QString m_dataFields;
    PageBreaking m_pageBreaking = pbNone;
    PrintHook m_beforePrint;
};

// A second data source printed in full under each master row (the pay items
// under the employee's payroll row). Its rows are those the source holds when
// the master row prints: a detail dataset linked to the master, or one the
// caller (or this sub-detail's before-print hook) filters.
class SubDetail : public Container {
    Q_OBJECT
public:
    using PrintHook = std::function<void(SubDetail *sender, bool &printIt)>;

    SubDetail(ReportSource *source, Container *parent);

    ReportSource *dataSource() const { return m_source; }
    void setDataSource(ReportSource *source) { m_source = source; }
    PageBreaking pageBreaking() const { return m_pageBreaking; }
    void setPageBreaking(PageBreaking breaking) { m_pageBreaking = breaking; }
    void setBeforePrint(PrintHook hook) { m_beforePrint = std::move(hook); }
    const PrintHook &beforePrint() const { return m_beforePrint; }

private:
    ReportSource *m_source;
    PageBreaking m_pageBreaking = pbNone;
    PrintHook m_beforePrint;
};

} // namespace zuzaz::report
