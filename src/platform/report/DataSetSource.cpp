/*
 * Lets a report walk a client dataset and read its fields by name, then hands the dataset back as
 * the caller had it. saveState() records query, filter, order and row in a DataSetState and
 * switches the controls off; restoreState() compares that record with the dataset and puts back
 * what differs. The dataset is held in a QPointer, which turns null when the dataset is destroyed,
 * so the readers test it and answer with an empty result.
 */
#include "DataSetSource.h"

namespace zuzaz::report {

namespace {

struct DataSetState final : ReportSource::State {
    bool active = false;
    QString commandText;
    QVariantList params;
    QString filter;
    bool filtered = false;
    QString indexFieldNames;
    QString indexName;
    Bookmark current;
    int recNo = 0;
    QString keyFields;
    QVariantList keyValues;
    bool eof = false;
    bool controlsDisabled = false;
};

} // namespace

DataSetSource::DataSetSource(ClientDataSet *dataSet) : m_dataSet(dataSet) {}

QString DataSetSource::name() const
{
    return m_dataSet ? m_dataSet->name() : QStringLiteral("(sem dataset)");
}

bool DataSetSource::isActive() const
{
    return m_dataSet && m_dataSet->active();
}

// Needs a live dataset, so isActive() is asked first; the layout engine's cursor does so before it
// moves.
void DataSetSource::first()
{
    m_dataSet->first();
}

void DataSetSource::next()
{
    m_dataSet->next();
}

bool DataSetSource::eof() const
{
    return !m_dataSet || m_dataSet->eof();
}

const Field *DataSetSource::field(const QString &name) const
{
    return m_dataSet ? std::as_const(*m_dataSet).findField(name) : nullptr;
}

bool DataSetSource::hasField(const QString &name) const
{
    return field(name) != nullptr;
}

QVariant DataSetSource::value(const QString &name) const
{
    const Field *f = field(name);
    return f ? f->value() : QVariant();
}

QString DataSetSource::displayText(const QString &name) const
{
    const Field *f = field(name);
    return f ? f->displayText() : QString();
}

std::optional<Currency> DataSetSource::currencyValue(const QString &name) const
{
    const Field *f = field(name);
    // A null field gives no value instead of zero, so the caller can tell the two apart.
    if (!f || f->isNull())
        return std::nullopt;
    switch (f->dataType()) {
    case FieldType::Currency:
    case FieldType::Integer:
        return f->asCurrency();
    default:
        return Currency::fromVariant(f->value());
    }
}

bool DataSetSource::isCurrencyField(const QString &name) const
{
    const Field *f = field(name);
    return f && f->dataType() == FieldType::Currency;
}

QVariant DataSetSource::bookmark() const
{
    if (!m_dataSet || m_dataSet->isEmpty())
        return {};
    const Bookmark b = m_dataSet->bookmark();
    return b.isValid() ? QVariant::fromValue<quint64>(b.id) : QVariant();
}

void DataSetSource::gotoBookmark(const QVariant &bookmark)
{
    Bookmark b;
    // An empty variant becomes id 0. bookmarkValid() decides below, and a row that is gone leaves
    // the position as it is.
    b.id = bookmark.value<quint64>();
    if (m_dataSet && m_dataSet->bookmarkValid(b))
        m_dataSet->gotoBookmark(b);
}

std::unique_ptr<ReportSource::State> DataSetSource::saveState()
{
    auto s = std::make_unique<DataSetState>();
    if (!m_dataSet)
        return s;
    ClientDataSet &ds = *m_dataSet;
    s->active = ds.active();
    s->commandText = ds.commandText();
    for (int i = 0; i < ds.params().count(); ++i)
        s->params << ds.params()[i].value();
    s->filter = ds.filter();
    s->filtered = ds.filtered();
    s->indexFieldNames = ds.indexFieldNames();
    s->indexName = ds.indexName();
    s->eof = ds.eof();
    // An inactive or empty dataset has no row to record: current stays invalid, and restoreState()
    // then looks only at eof.
    if (s->active && !ds.isEmpty()) {
        s->current = ds.bookmark();
        s->recNo = ds.recNo();
        // A dataset run again has new bookmarks: its row is found again by key, else by position.
        const QStringList keys = ds.keyFields();
        if (!keys.isEmpty()) {
            s->keyFields = keys.join(QLatin1Char(';'));
            for (const QString &k : keys)
                s->keyValues << ds.fieldByName(k).value();
        }
    }
    // The walk must not drag the grids on screen along row by row.
    ds.disableControls();
    // restoreState() enables the controls only when this is set, so the disable is matched by one
    // enable; a state saved without a dataset leaves it false.
    s->controlsDisabled = true;
    return s;
}

void DataSetSource::restoreState(const State &state)
{
    if (!m_dataSet)
        return;
    // The state must come from this class's saveState(): the cast is not checked.
    const auto &s = static_cast<const DataSetState &>(state);
    ClientDataSet &ds = *m_dataSet;

    // Handlers may have changed the query, its parameters, the filter or the order:
    // the caller gets back what it had. A dataset over the database whose query or
    // parameters changed is run again with the caller's; an in-memory one only gets
    // its parameter values back (closing it would lose its rows).
    bool changed = ds.commandText() != s.commandText || ds.params().count() != s.params.size();
    for (int i = 0; !changed && i < ds.params().count(); ++i)
        changed = ds.params()[i].value() != s.params.at(i);
    if (changed) {
        const bool fromDatabase = ds.connection() && !s.commandText.isEmpty();
        if (fromDatabase && ds.active())
            ds.close();
        if (ds.commandText() != s.commandText)
            ds.setCommandText(s.commandText);
        for (int i = 0; i < ds.params().count() && i < s.params.size(); ++i)
            ds.params()[i].setValue(s.params.at(i));
        if (fromDatabase && s.active)
            ds.open();
    }
    // Also covers a handler that only opened or closed the dataset, without touching query or
    // parameters.
    if (ds.active() != s.active)
        s.active ? ds.open() : ds.close();
    if (ds.filter() != s.filter)
        ds.setFilter(s.filter);
    if (ds.filtered() != s.filtered)
        ds.setFiltered(s.filtered);
    // A named index wins over a field list. With no name recorded, the field list is set even when
    // it already matches if a handler left an index name behind.
    if (!s.indexName.isEmpty()) {
        if (ds.indexName() != s.indexName)
            ds.setIndexName(s.indexName);
    } else if (ds.indexFieldNames() != s.indexFieldNames || !ds.indexName().isEmpty()) {
        ds.setIndexFieldNames(s.indexFieldNames);
    }
    if (s.controlsDisabled)
        ds.enableControls();
    if (ds.active()) {
        if (s.current.isValid() && ds.bookmarkValid(s.current)) {
            // The row can match while eof differs: a walk that ended on the caller's own row
            // leaves eof set, so eof is compared too.
            if (ds.isEmpty() || !(ds.bookmark() == s.current) || ds.eof() != s.eof)
                ds.gotoBookmark(s.current);
        } else if (s.current.isValid() && !ds.isEmpty()) {
            // The old bookmark is gone, so the key is tried first, then the position, capped at
            // the last row: recNo 12 with 10 rows left gives 10.
            if (s.keyFields.isEmpty() || !ds.locate(s.keyFields, s.keyValues))
                ds.setRecNo(qMin(s.recNo, ds.recordCount()));
        }
        else if (s.eof)
            ds.last();
    }
}

} // namespace zuzaz::report
