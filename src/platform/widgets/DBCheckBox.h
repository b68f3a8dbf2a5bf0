#pragma once

#include "platform/widgets/FieldDataLink.h"

#include <QCheckBox>

namespace zuzaz {

class DataSource;
class Field;

// A data-aware check box (the DBCheckBox of the screens). Ticking writes valueChecked
// into the field at once, clearing writes valueUnchecked: "S"/"N" by default (true/false
// for a Boolean field); the integer columns where 0 means yes take
// setValues("0", "1"). Either value may list alternatives read as the same state
// ("S;Sim"); the first one is written. A field holding neither shows unticked.
class DBCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit DBCheckBox(const QString &caption = QString(), QWidget *parent = nullptr);
    DBCheckBox(DataSource *source, const QString &fieldName, const QString &caption, QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setDataField(name); }
    QString dataField() const { return m_link.dataField(); }
    Field *field() const { return m_link.field(); }
    FieldDataLink &dataLink() { return m_link; }
    void setDataReadOnly(bool on) { m_link.setReadOnly(on); }

    void setValues(const QString &checked, const QString &unchecked);
    void setValueChecked(const QString &value);
    void setValueUnchecked(const QString &value);
    QString valueChecked() const { return m_checked; }
    QString valueUnchecked() const { return m_unchecked; }

protected:
    void nextCheckState() override;

private:
    void showField();
    void followState();
    void writeField();
    bool matches(const QString &values) const;

    FieldDataLink m_link;
    QString m_checked = QStringLiteral("S");
    QString m_unchecked = QStringLiteral("N");
    bool m_valuesSet = false;
    bool m_loading = false;
};

} // namespace zuzaz
