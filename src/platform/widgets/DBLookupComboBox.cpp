#include "DBLookupComboBox.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace zuzaz {

namespace {

void fitWidthToItems(QComboBox *combo)
{
    // As wide as its longest choice (within reason), so that a layout never stretches a
    // two-letter state across the window. A width the screen set itself stays.
    static const char *const Propriedade = "zuzazLarguraDaLista";
    if (combo->maximumWidth() != QWIDGETSIZE_MAX && !combo->property(Propriedade).isValid())
        return;
    const QFontMetrics fm = combo->fontMetrics();
    int widest = fm.horizontalAdvance(QLatin1Char('N')) * 8;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
    widest = std::min(widest, fm.horizontalAdvance(QLatin1Char('N')) * 50);
    const int width = widest + 48;  // the frame and the arrow
    // Its width, whatever the layout's growth policy and whenever the list is (re)read: a
    // page laid out while hidden keeps it too.
    combo->setMinimumWidth(width);
    combo->setMaximumWidth(width);
    combo->setProperty(Propriedade, width);
}

} // namespace

DBLookupComboBox::DBLookupComboBox(QWidget *parent) : QComboBox(parent), m_link(this)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    m_link.onDataChange = [this] { showField(); };
    m_link.onEditingChange = [this] { followState(); };
    m_link.onUpdateData = [this] { writeField(); };
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_loading)
            guarded([&] { chosen(index); });
    });
    followState();
}

void DBLookupComboBox::setListSource(DataSource *list)
{
    for (const auto &c : std::as_const(m_listConnections))
        disconnect(c);
    m_listConnections.clear();
    m_list = list;
    if (list) {
        auto reload = [this] { reloadList(); };
        m_listConnections << connect(list, &QAbstractItemModel::modelReset, this, reload);
        m_listConnections << connect(list, &QAbstractItemModel::layoutChanged, this, reload);
        m_listConnections << connect(list, &QAbstractItemModel::rowsInserted, this, reload);
        m_listConnections << connect(list, &QAbstractItemModel::rowsRemoved, this, reload);
        m_listConnections << connect(list, &QAbstractItemModel::dataChanged, this, reload);
    }
    reloadList();
}

void DBLookupComboBox::setKeyField(const QString &name)
{
    m_keyField = name;
    reloadList();
}

void DBLookupComboBox::setListField(const QString &name)
{
    m_listField = name;
    reloadList();
}

void DBLookupComboBox::setLookup(DataSource *list, const QString &keyField, const QString &listField)
{
    m_keyField = keyField;
    m_listField = listField;
    setListSource(list);
}

void DBLookupComboBox::setShowKey(bool on)
{
    m_showKey = on;
    reloadList();
}

void DBLookupComboBox::reloadList()
{
    m_loading = true;
    clear();
    m_keys.clear();
    ClientDataSet *ds = m_list ? m_list->dataSet() : nullptr;
    const Field *key = ds && ds->active() ? ds->findField(m_keyField) : nullptr;
    const Field *text = ds && ds->active() ? ds->findField(m_listField.isEmpty() ? m_keyField : m_listField) : nullptr;
    if (key && text && key->fieldNo() > 0 && text->fieldNo() > 0) {
        const int keyIndex = key->fieldNo() - 1;
        const int textIndex = text->fieldNo() - 1;
        const int rows = ds->recordCount();
        m_keys.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            m_keys.push_back(ds->valueAt(r, keyIndex));
            const QString texto = ds->displayTextAt(r, textIndex).trimmed();
            addItem(m_showKey ? ds->displayTextAt(r, keyIndex).trimmed() + QStringLiteral(" - ") + texto : texto);
        }
    }
    m_loading = false;
    fitWidthToItems(this);
    showField();
}

int DBLookupComboBox::indexOfKey(const QVariant &key) const
{
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (sameKey(m_keys[i], key))
            return int(i);
    return -1;
}

void DBLookupComboBox::showField()
{
    m_loading = true;
    Field *f = field();
    const int index = f && !f->isNull() ? indexOfKey(f->value()) : -1;
    setCurrentIndex(index);
    QString fora;
    if (m_showKey && index < 0 && f && !f->isNull() && !f->asString().trimmed().isEmpty())
        fora = f->asString().trimmed() + QStringLiteral(" - fora da lista");
    setPlaceholderText(fora);
    m_loading = false;
}

void DBLookupComboBox::followState()
{
    setFocusPolicy(m_link.canModify() ? Qt::StrongFocus : Qt::TabFocus);
}

QVariant DBLookupComboBox::keyValue() const
{
    const int i = currentIndex();
    return i >= 0 && i < int(m_keys.size()) ? m_keys[size_t(i)] : QVariant();
}

void DBLookupComboBox::writeField()
{
    if (Field *f = field())
        f->setValue(m_pendingKey);
}

void DBLookupComboBox::locateList(const QVariant &key)
{
    ClientDataSet *ds = m_list ? m_list->dataSet() : nullptr;
    if (!ds || !ds->active() || ds->state() != DataSetState::Browse || key.isNull())
        return;
    ds->locate(m_keyField, {key});
}

void DBLookupComboBox::chosen(int index)
{
    if (index < 0 || index >= int(m_keys.size()))
        return;
    if (!m_link.edit()) {
        showField();
        return;
    }
    m_pendingKey = m_keys[size_t(index)];
    m_link.setModified(true);
    const bool written = m_link.commit();
    const QVariant key = m_pendingKey;
    m_pendingKey = QVariant();
    if (!written) {
        m_link.reset();
        return;
    }
    locateList(key);
    emit keyChosen(key);
}

void DBLookupComboBox::setKeyValue(const QVariant &key)
{
    const int index = indexOfKey(key);
    if (index < 0 || !m_link.canModify()) {
        showField();
        return;
    }
    m_loading = true;
    setCurrentIndex(index);
    m_loading = false;
    chosen(index);
}

void DBLookupComboBox::showPopup()
{
    if (m_link.canModify())
        QComboBox::showPopup();
}

void DBLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    if (m_link.canModify()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // Browsing: the keys that would choose another item do nothing.
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QComboBox::keyPressEvent(event);
        break;
    default:
        event->ignore();
        break;
    }
}

void DBLookupComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_link.canModify())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

} // namespace zuzaz
