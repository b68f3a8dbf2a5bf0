#pragma once

#include "platform/dataset/DataSource.h"

#include "platform/widgets/FieldDataLink.h"

#include <QComboBox>
#include <QPointer>
#include <vector>

namespace zuzaz {

class ClientDataSet;
class DataSource;
class Field;

// A data-aware look-up combo (the DBLookupComboBox of the screens): the field of the
// edited row (dataField) holds a key of a list dataset (listSource, keyField); the combo
// lists the list dataset's listField texts in the list's order and shows the text of the
// key the field holds (empty when the list has no such key). Choosing an item writes its
// key into the field at once and moves the list dataset to that row, so a screen can
// read the list's other columns of the chosen row.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setDataField(name); }
    QString dataField() const { return m_link.dataField(); }
    Field *field() const { return m_link.field(); }
    FieldDataLink &dataLink() { return m_link; }
    void setDataReadOnly(bool on) { m_link.setReadOnly(on); }

    // The list: its data source, the key field and the field shown.
    void setListSource(DataSource *list);
    DataSource *listSource() const { return m_list; }
    void setKeyField(const QString &name);
    QString keyField() const { return m_keyField; }
    void setListField(const QString &name);
    QString listField() const { return m_listField; }
    // All three at once.
    void setLookup(DataSource *list, const QString &keyField, const QString &listField);
    // Shows each item as "key - text" (code lists, where the clerk knows the codes), and a
    // key the list does not hold as itself, marked as outside the list, instead of blank.
    void setShowKey(bool on);
    bool showKey() const { return m_showKey; }

    // The key of the shown item (null when none).
    QVariant keyValue() const;
    // Chooses the item of that key as the user does (written when the field may change).
    void setKeyValue(const QVariant &key);
    // Re-reads the list dataset (done by itself when the list reopens or changes).
    void reloadList();

signals:
    // The user chose an item and its key was written (the CloseUp/Click of the screens).
    void keyChosen(const QVariant &key);

protected:
    void showPopup() override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void showField();
    void followState();
    void writeField();
    void chosen(int index);
    void locateList(const QVariant &key);
    int indexOfKey(const QVariant &key) const;

    FieldDataLink m_link;
    QPointer<DataSource> m_list;
    QList<QMetaObject::Connection> m_listConnections;
    QString m_keyField;
    QString m_listField;
    std::vector<QVariant> m_keys;
    QVariant m_pendingKey;
    bool m_loading = false;
    bool m_showKey = false;
};

} // namespace zuzaz
