#pragma once

#include "platform/widgets/FieldDataLink.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace zuzaz {

class DataSource;
class Field;

// A data-aware multi-line text (the DBMemo of the screens), for memo and long text
// fields. Written when left and before the maintenance pattern posts.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit DBMemo(QWidget *parent = nullptr);
    DBMemo(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setDataField(name); }
    QString dataField() const { return m_link.dataField(); }
    Field *field() const { return m_link.field(); }
    FieldDataLink &dataLink() { return m_link; }
    void setDataReadOnly(bool on) { m_link.setReadOnly(on); }

    bool commit() { return m_link.commit(); }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void followState();

    FieldDataLink m_link;
    bool m_loading = false;
};

// A data-aware label (the DBText of the screens): the field's display text, read-only.
class DBText : public QLabel {
    Q_OBJECT

public:
    explicit DBText(QWidget *parent = nullptr);
    DBText(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setDataField(name); }
    Field *field() const { return m_link.field(); }

private:
    FieldDataLink m_link;
};

} // namespace zuzaz
