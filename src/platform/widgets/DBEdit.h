#pragma once

#include "platform/widgets/EditMask.h"
#include "platform/widgets/FieldDataLink.h"

#include <QLineEdit>

class QAction;

namespace zuzaz {

class DataSource;
class Field;

// A data-aware edit box (the DBEdit of the screens): shows the field of the data
// source's current row and writes what is typed into it when the box is left, on Enter,
// or before the maintenance pattern posts. Esc brings back the field's value.
//
// The edit mask is the one set here, else the field's editMask(), else "!99/99/0000;1;_"
// for a date field and "!90:00;1;_" for a time field; see EditMask for its form. With a
// mask the box accepts only what the mask allows; a partly typed value is refused with
// "Campo preenchido com valor não válido. Proceda a correção." and a date that does not
// exist with the field's message ("'31/02/2026' não é uma data válida."); nothing typed
// stores null.
class DBEdit : public QLineEdit {
    Q_OBJECT

public:
    enum class CharCase { Normal, Upper, Lower };

    explicit DBEdit(QWidget *parent = nullptr);
    DBEdit(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setDataField(name); }
    QString dataField() const { return m_link.dataField(); }
    Field *field() const { return m_link.field(); }
    FieldDataLink &dataLink() { return m_link; }

    // An explicit mask ("" = the field's or the type's, see above).
    void setEditMask(const QString &mask);
    // The mask in force.
    EditMask editMask() const { return m_mask; }
    // Typed text turned to upper or lower case ("typed in upper case").
    void setCharCase(CharCase c) { m_charCase = c; }
    CharCase charCase() const { return m_charCase; }
    // Never changes the field (shows it only).
    void setDataReadOnly(bool on) { m_link.setReadOnly(on); }
    bool dataReadOnly() const { return m_link.readOnly(); }

    // Writes what was typed now, as leaving the box does. False when refused (shown).
    bool commit() { return m_link.commit(); }
    // The text the field would receive for what the box shows now.
    QString valueText() const;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The value became typeable (or stopped being).
    virtual void editableChanged(bool) {}

private:
    void showField();
    void followState();
    void writeField();
    void typed(const QString &text);
    void applyMask();

    FieldDataLink m_link;
    QString m_explicitMask;
    EditMask m_mask;
    QString m_maskText;
    QString m_qtMask;
    bool m_shownEditable = false;
    CharCase m_charCase = CharCase::Normal;
    bool m_loading = false;
};

// A DBEdit for a date column (mask "!99/99/0000;1;_") with a calendar to pick from.
class DBDateEdit : public DBEdit {
    Q_OBJECT

public:
    explicit DBDateEdit(QWidget *parent = nullptr);
    DBDateEdit(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    // Shows the calendar under the box (also the button inside the box).
    void showCalendar();

protected:
    void editableChanged(bool editable) override;

private:
    QAction *m_pick = nullptr;
};

} // namespace zuzaz
