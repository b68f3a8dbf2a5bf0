/*
 * Builds the tree that a report is laid out from: containers hold bands, groups and sub-details,
 * and bands hold elements. Constructors do the linking, adding each object to its parent's list
 * and making it a Qt child, while the add methods create, name and place. What an object lacks is
 * looked up outwards: fonts pass from band to container to outer container, and the page width and
 * dataset adapters come from the report at the root.
 */
#include "ReportBands.h"

#include "Report.h"
#include "ReportFonts.h"

namespace zuzaz::report {

// ---------------------------------------------------------------- Container

Container::Container(Container *parent) : QObject(parent), m_parentContainer(parent)
{
    // Attaching in the constructor keeps m_items in creation order, which is the print order, and
    // also covers objects built without the add methods.
    if (parent)
        parent->attach(this);
}

Report *Container::report()
{
    // Climbs to the outermost container. The result is null when that root is not a Report, as
    // with a group built without a parent, so callers check it.
    Container *c = this;
    while (c->m_parentContainer)
        c = c->m_parentContainer;
    return qobject_cast<Report *>(c);
}

const Report *Container::report() const
{
    return const_cast<Container *>(this)->report();
}

QFont Container::font() const
{
    // An own font wins. Otherwise the search recurses outwards and ends at the default
    // reportFont() when the root has none either.
    if (m_font)
        return *m_font;
    return m_parentContainer ? m_parentContainer->font() : reportFont();
}

Band *Container::addBand(BandType type, double heightMm, const QString &name)
{
    // Passing this as parent both lists the band and hands its deletion to the container.
    auto *band = new Band(type, heightMm, this);
    band->setObjectName(name);
    return band;
}

DetailGrid *Container::addDetailGrid(int columns, double heightMm, const QString &name)
{
    auto *grid = new DetailGrid(columns, heightMm, this);
    grid->setObjectName(name);
    return grid;
}

Group *Container::addGroup(const QString &dataFields, const QString &name)
{
    auto *group = new Group(dataFields, this);
    group->setObjectName(name);
    return group;
}

SubDetail *Container::addSubDetail(ReportSource *source, const QString &name)
{
    auto *sub = new SubDetail(source, this);
    sub->setObjectName(name);
    return sub;
}

SubDetail *Container::addSubDetail(ClientDataSet *dataSet, const QString &name)
{
    // The conditional has type ReportSource *, so this calls the other overload. Outside a report
    // there is no adapter to bind, and the sub-detail gets a null source.
    return addSubDetail(report() ? report()->source(dataSet) : nullptr, name);
}

// ---------------------------------------------------------------- Band

Band::Band(BandType type, double heightMm, Container *parent)
    : QObject(parent), m_type(type), m_height(heightMm), m_container(parent)
{
    if (parent)
        parent->attach(this);
}

double Band::width() const
{
    // A band outside a report has no page set-up to measure, so its width falls back to 190 mm.
    const Report *r = m_container ? m_container->report() : nullptr;
    return r ? r->pageSetup().printableRect().width() : 190;
}

QFont Band::font() const
{
    if (m_font)
        return *m_font;
    return m_container ? m_container->font() : reportFont();
}

void Band::setFont(const QString &family, double pointSize, bool bold)
{
    m_font = reportFont(family, pointSize, bold);
}

namespace {

// Returns the concrete type rather than Element, so the add methods can go on to set alignment,
// pen or fill on the result.
template<typename T>
T *placed(T *element, const QString &name, const QRectF &mm)
{
    element->setObjectName(name);
    element->setGeometry(mm);
    return element;
}

} // namespace

Label *Band::addLabel(const QString &name, const QRectF &mm, const QString &caption, Qt::Alignment alignment)
{
    auto *l = placed(new Label(this, caption), name, mm);
    l->setAlignment(alignment);
    return l;
}

AngleLabel *Band::addAngleLabel(const QString &name, const QRectF &mm, const QString &caption, double angle)
{
    return placed(new AngleLabel(this, caption, angle), name, mm);
}

DBText *Band::addDBText(const QString &name, const QRectF &mm, ReportSource *source, const QString &field,
                        Qt::Alignment alignment)
{
    auto *t = placed(new DBText(this, source, field), name, mm);
    t->setAlignment(alignment);
    return t;
}

DBResult *Band::addDBResult(const QString &name, const QRectF &mm, ReportSource *source, const QString &field,
                            ResultInfo info, Qt::Alignment alignment)
{
    // Replaces the right alignment the DBResult constructor sets with the caller's choice.
    auto *r = placed(new DBResult(this, source, field, info), name, mm);
    r->setAlignment(alignment);
    return r;
}

SystemInfo *Band::addSystemInfo(const QString &name, const QRectF &mm, SystemInfoKind info, const QString &prefix,
                                Qt::Alignment alignment)
{
    auto *s = placed(new SystemInfo(this, info, prefix), name, mm);
    s->setAlignment(alignment);
    return s;
}

namespace {

ReportSource *adapterFor(Container *container, ClientDataSet *dataSet)
{
    // A null result is allowed: DBText then prints only its prefix, and DBImage prints nothing.
    Report *r = container ? container->report() : nullptr;
    return r ? r->source(dataSet) : nullptr;
}

} // namespace

DBText *Band::addDBText(const QString &name, const QRectF &mm, ClientDataSet *dataSet, const QString &field,
                        Qt::Alignment alignment)
{
    return addDBText(name, mm, adapterFor(m_container, dataSet), field, alignment);
}

DBResult *Band::addDBResult(const QString &name, const QRectF &mm, ClientDataSet *dataSet, const QString &field,
                            ResultInfo info, Qt::Alignment alignment)
{
    return addDBResult(name, mm, adapterFor(m_container, dataSet), field, info, alignment);
}

DBImage *Band::addDBImage(const QString &name, const QRectF &mm, ClientDataSet *dataSet, const QString &field)
{
    return addDBImage(name, mm, adapterFor(m_container, dataSet), field);
}

Picture *Band::addPicture(const QString &name, const QRectF &mm)
{
    return placed(new Picture(this), name, mm);
}

DBImage *Band::addDBImage(const QString &name, const QRectF &mm, ReportSource *source, const QString &field)
{
    return placed(new DBImage(this, source, field), name, mm);
}

Draw *Band::addHLine(const QString &name, double left, double top, double width, double penMm)
{
    // Centres the frame on the requested height, because Draw runs the line through the middle of
    // its frame. With top 10 and pen 0.2 the frame spans 9.9 to 10.1 and the line lies at 10.
    auto *d = placed(new Draw(this, dkLine), name, QRectF(left, top - penMm / 2, width, penMm));
    d->setLineDirection(Draw::ldHorizontal);
    d->setPenWidth(penMm);
    return d;
}

Draw *Band::addVLine(const QString &name, double left, double top, double height, double penMm)
{
    // The same centring, sideways: left 50 with a 0.4 pen gives a frame from 49.8 to 50.2.
    auto *d = placed(new Draw(this, dkLine), name, QRectF(left - penMm / 2, top, penMm, height));
    d->setLineDirection(Draw::ldVertical);
    d->setPenWidth(penMm);
    return d;
}

Draw *Band::addBox(const QString &name, const QRectF &mm, double penMm, const QColor &fill)
{
    auto *d = placed(new Draw(this, dkRectangle), name, mm);
    // A pen width of 0 drops the outline and leaves just the fill.
    d->setPenWidth(penMm);
    d->setFillColor(fill);
    return d;
}

// ---------------------------------------------------------------- DetailGrid, Group, SubDetail

DetailGrid::DetailGrid(int columns, double heightMm, Container *parent)
    : Band(btDetail, heightMm, parent), m_columns(qMax(1, columns))
{
}

double DetailGrid::width() const
{
    // Takes the gaps between columns off the band's width and shares out the rest. For 190 mm, 3
    // columns and 5 mm spacing: (190 - 10) / 3 = 60, so columns start at 0, 65 and 130 and the
    // last ends at 190. m_columns is held at 1 or more, which keeps the division valid.
    return (Band::width() - m_spacing * (m_columns - 1)) / m_columns;
}

Group::Group(const QString &dataFields, Container *parent) : Container(parent), m_dataFields(dataFields) {}

// The source is borrowed, not owned; adapters from Report::source() belong to the report.
SubDetail::SubDetail(ReportSource *source, Container *parent) : Container(parent), m_source(source) {}

} // namespace zuzaz::report
