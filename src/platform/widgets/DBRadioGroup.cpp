#include "DBRadioGroup.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace zuzaz {

namespace {

// A radio button that stays as it is while its group may not change the field.
class GroupRadioButton final : public QRadioButton {
public:
    GroupRadioButton(const QString &text, const DBRadioGroup &group, QWidget *parent)
        : QRadioButton(text, parent), m_group(group)
    {
    }

protected:
    // A click lands only while the group may change the field. (nextCheckState is left
    // alone: the exclusive group clears the previous button through it.)
    bool hitButton(const QPoint &pos) const override
    {
        return m_group.mayChange() && QRadioButton::hitButton(pos);
    }

private:
    const DBRadioGroup &m_group;
};

} // namespace

DBRadioGroup::DBRadioGroup(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent), m_link(this), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(8, 4, 8, 4);
    m_layout->setHorizontalSpacing(12);
    m_layout->setVerticalSpacing(2);
    // As wide as its choices: a layout places it without stretching it across the row.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_link.onDataChange = [this] { showField(); };
    m_link.onEditingChange = [this] { followState(); };
    m_link.onUpdateData = [this] { writeField(); };
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (!m_loading)
            guarded([&] { chosen(id); });
    });
}

DBRadioGroup::DBRadioGroup(DataSource *source, const QString &fieldName, const QString &caption, QWidget *parent)
    : DBRadioGroup(caption, parent)
{
    m_link.setDataField(fieldName);
    m_link.setDataSource(source);
}

void DBRadioGroup::setItems(const QStringList &captions)
{
    m_items = captions;
    rebuild();
}

void DBRadioGroup::setValues(const QStringList &values)
{
    m_values = values;
    showField();
}

void DBRadioGroup::setColumns(int columns)
{
    m_columns = std::max(1, columns);
    rebuild();
}

void DBRadioGroup::rebuild()
{
    for (QRadioButton *b : m_buttons) {
        m_group->removeButton(b);
        delete b;
    }
    m_buttons.clear();
    const int count = int(m_items.size());
    const int perColumn = std::max(1, (count + m_columns - 1) / m_columns);
    for (int i = 0; i < count; ++i) {
        auto *b = new GroupRadioButton(m_items[i], *this, this);
        b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        m_group->addButton(b, i);
        m_layout->addWidget(b, i % perColumn, i / perColumn);
        m_buttons.push_back(b);
    }
    showField();
    followState();
}

QString DBRadioGroup::valueOf(int index) const
{
    if (index < 0)
        return QString();
    if (m_values.isEmpty())
        return index < m_items.size() ? m_items[index] : QString();
    return index < m_values.size() ? m_values[index] : QString();
}

int DBRadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

QString DBRadioGroup::value() const
{
    return valueOf(itemIndex());
}

QRadioButton *DBRadioGroup::button(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[size_t(index)] : nullptr;
}

void DBRadioGroup::showIndex(int index)
{
    m_loading = true;
    if (index >= 0 && index < int(m_buttons.size())) {
        m_buttons[size_t(index)]->setChecked(true);
    } else {
        // No item: an exclusive group cannot show that, so it stops being one for a moment.
        m_group->setExclusive(false);
        for (QRadioButton *b : m_buttons)
            b->setChecked(false);
        m_group->setExclusive(true);
    }
    m_loading = false;
}

void DBRadioGroup::showField()
{
    if (!bound())
        return;
    int index = -1;
    if (Field *f = field()) {
        const int count = int(m_values.isEmpty() ? m_items.size() : m_values.size());
        for (int i = 0; i < count && i < int(m_buttons.size()); ++i)
            if (fieldHoldsText(*f, valueOf(i))) {
                index = i;
                break;
            }
    }
    showIndex(index);
}

bool DBRadioGroup::bound() const
{
    return m_link.dataSource() && !m_link.dataField().isEmpty();
}

bool DBRadioGroup::mayChange() const
{
    return !bound() || m_link.canModify();
}

void DBRadioGroup::followState()
{
    const bool can = mayChange();
    for (QRadioButton *b : m_buttons)
        b->setFocusPolicy(can ? Qt::StrongFocus : Qt::NoFocus);
}

void DBRadioGroup::writeField()
{
    Field *f = field();
    if (!f || m_pendingIndex < 0)
        return;
    f->setText(valueOf(m_pendingIndex));
}

void DBRadioGroup::chosen(int index)
{
    if (!bound()) {
        emit itemChosen(index);
        return;
    }
    if (!m_link.edit()) {
        showField();
        return;
    }
    m_pendingIndex = index;
    m_link.setModified(true);
    const bool written = m_link.commit();
    m_pendingIndex = -1;
    if (!written) {
        m_link.reset();
        return;
    }
    emit itemChosen(index);
}

void DBRadioGroup::setItemIndex(int index)
{
    if (index < 0 || index >= int(m_buttons.size()))
        return;
    if (!mayChange()) {
        showField();
        return;
    }
    showIndex(index);
    chosen(index);
}

void DBRadioGroup::clearItem()
{
    showIndex(-1);
}

} // namespace zuzaz
