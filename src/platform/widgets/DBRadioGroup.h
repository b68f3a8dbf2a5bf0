#pragma once

#include "platform/widgets/FieldDataLink.h"

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace zuzaz {

class DataSource;
class Field;

// A data-aware radio group (the DBRadioGroup of the screens): one button per item,
// laid out in columns (filled top to bottom, then the next column). Choosing an item
// writes its value into the field at once: values() position by position, or the
// item's caption itself when no values are given. A field holding no listed value
// shows no item chosen.
//
// Without a data source it is a plain radio group (the RadioGroup of the screens, "Filtro"
// Todos / Ativos / Inativos): itemIndex() and itemChosen() alone.
class DBRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit DBRadioGroup(const QString &caption = QString(), QWidget *parent = nullptr);
    DBRadioGroup(DataSource *source, const QString &fieldName, const QString &caption, QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setDataField(name); }
    QString dataField() const { return m_link.dataField(); }
    Field *field() const { return m_link.field(); }
    FieldDataLink &dataLink() { return m_link; }
    void setDataReadOnly(bool on) { m_link.setReadOnly(on); }

    void setItems(const QStringList &captions);
    QStringList items() const { return m_items; }
    // The values stored for the items, in order; empty = the captions.
    void setValues(const QStringList &values);
    QStringList values() const { return m_values; }
    void setColumns(int columns);
    int columns() const { return m_columns; }

    // The chosen item (-1 none) and its value.
    int itemIndex() const;
    QString value() const;
    // Chooses an item as a click does (written when the field may change).
    void setItemIndex(int index);
    // Shows no item chosen (the field, when bound, is not written).
    void clearItem();
    QRadioButton *button(int index) const;
    // The user may choose another item now (always, when not bound to a field).
    bool mayChange() const;
    bool bound() const;

signals:
    // The user (or setItemIndex) chose an item and it was written.
    void itemChosen(int index);

private:
    void rebuild();
    void showField();
    void followState();
    void writeField();
    void chosen(int index);
    QString valueOf(int index) const;
    void showIndex(int index);

    FieldDataLink m_link;
    QStringList m_items;
    QStringList m_values;
    int m_columns = 1;
    QButtonGroup *m_group;
    QGridLayout *m_layout;
    std::vector<QRadioButton *> m_buttons;
    int m_pendingIndex = -1;
    bool m_loading = false;
};

} // namespace zuzaz
