#include "DBCheckBox.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/ExceptionHandler.h"

namespace zuzaz {

namespace {

QString firstValue(const QString &values)
{
    return values.section(QLatin1Char(';'), 0, 0);
}

} // namespace

DBCheckBox::DBCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent), m_link(this)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onEditingChange = [this] { followState(); };
    m_link.onUpdateData = [this] { writeField(); };
    connect(this, &QCheckBox::toggled, this, [this] {
        if (m_loading)
            return;
        guarded([&] {
            if (!m_link.edit()) {
                showField();
                return;
            }
            m_link.setModified(true);
            if (!m_link.commit())
                m_link.reset();
        });
    });
}

DBCheckBox::DBCheckBox(DataSource *source, const QString &fieldName, const QString &caption, QWidget *parent)
    : DBCheckBox(caption, parent)
{
    m_link.setDataField(fieldName);
    m_link.setDataSource(source);
}

void DBCheckBox::setValues(const QString &checked, const QString &unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
    m_valuesSet = true;
    showField();
}

void DBCheckBox::setValueChecked(const QString &value)
{
    setValues(value, m_unchecked);
}

void DBCheckBox::setValueUnchecked(const QString &value)
{
    setValues(m_checked, value);
}

bool DBCheckBox::matches(const QString &values) const
{
    Field *f = field();
    if (!f)
        return false;
    if (f->dataType() == FieldType::Boolean && !m_valuesSet)
        return !f->isNull() && f->asBoolean() == (values == m_checked);
    const QStringList alternatives = values.split(QLatin1Char(';'));
    for (const QString &v : alternatives)
        if (fieldHoldsText(*f, v))
            return true;
    return false;
}

void DBCheckBox::showField()
{
    m_loading = true;
    setChecked(matches(m_checked));
    m_loading = false;
}

void DBCheckBox::followState()
{
    // The box keeps its normal look; a click simply does nothing while it may not change.
    setFocusPolicy(m_link.canModify() ? Qt::StrongFocus : Qt::NoFocus);
}

void DBCheckBox::writeField()
{
    Field *f = field();
    if (!f)
        return;
    if (f->dataType() == FieldType::Boolean && !m_valuesSet)
        f->setAsBoolean(isChecked());
    else
        f->setText(firstValue(isChecked() ? m_checked : m_unchecked));
}

void DBCheckBox::nextCheckState()
{
    if (!m_link.canModify())
        return;
    QCheckBox::nextCheckState();
}

} // namespace zuzaz
