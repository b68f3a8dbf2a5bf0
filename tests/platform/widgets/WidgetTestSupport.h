/*
 * Sends hand-built key and focus events straight to one widget, so its handlers have already run
 * when a helper returns. Typing is split into one press and release pair per character, and
 * leaving the control is a separate call that a test makes after the text. The dataset half
 * creates its columns in the constructor with a data source already attached, so a test only adds
 * rows and then binds widgets or reads fields of the current row.
 */
#pragma once

// Small helpers for the widget tests: typing into a control and leaving it as a user
// does (key and focus events delivered to the widget), and an in-memory registry dataset.

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace zuzaz::test {

inline void pressKey(QWidget *w, int key, const QString &text = QString())
{
    // The events can live on the stack because sendEvent delivers at once and does not take
    // ownership.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // Digits and letters are offsets from Key_0 and Key_A: '7' gives Key_7, and 'b' is
        // upper-cased to 'B', giving Key_A + 1 = Key_B. Other characters pass their own code, so
        // '/' (0x2F) equals Key_Slash.
        const int key = c.isDigit() ? Qt::Key_0 + c.digitValue()
                      : c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                                     : int(c.unicode());
        pressKey(w, key, QString(c));
    }
}

// The user leaves the control with Tab.
inline void leave(QWidget *w)
{
    // Only the event is delivered; the application's focus widget does not change.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// An employee-like in-memory dataset with the column kinds the screens bind.
struct Pessoas {
    ClientDataSet cds{QStringLiteral("CDS_Pessoas")};
    // Declared after cds because it takes its address; it is also destroyed first.
    DataSource ds{&cds};

    Pessoas()
    {
        cds.addFieldDef(QStringLiteral("CODIGO"), FieldType::Integer, 0, true);
        cds.addFieldDef(QStringLiteral("NOME"), FieldType::String, 50);
        cds.addFieldDef(QStringLiteral("DNASCTO"), FieldType::Date);
        cds.addFieldDef(QStringLiteral("ATIVO"), FieldType::FixedChar, 1);
        cds.addFieldDef(QStringLiteral("RECFGTS"), FieldType::Integer);
        cds.addFieldDef(QStringLiteral("ESTCIV"), FieldType::Integer);
        cds.addFieldDef(QStringLiteral("PAGDEC"), FieldType::String, 1);
        cds.addFieldDef(QStringLiteral("UF"), FieldType::String, 2);
        cds.addFieldDef(QStringLiteral("NUMCEP"), FieldType::String, 8);
        cds.addFieldDef(QStringLiteral("MESANO"), FieldType::FixedChar, 6);
        cds.addFieldDef(QStringLiteral("HORA"), FieldType::Time);
        cds.addFieldDef(QStringLiteral("OBS"), FieldType::Memo);
        cds.addFieldDef(QStringLiteral("FOTO"), FieldType::Blob);
        cds.createDataSet();
    }

    // Columns not set here, such as DNASCTO and OBS, stay unassigned in the new row.
    void add(int codigo, const QString &nome, const QString &uf = QStringLiteral("BA"))
    {
        cds.append();
        cds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(codigo);
        cds.fieldByName(QStringLiteral("NOME")).setAsString(nome);
        cds.fieldByName(QStringLiteral("UF")).setAsString(uf);
        cds.fieldByName(QStringLiteral("ATIVO")).setAsString(QStringLiteral("N"));
        cds.fieldByName(QStringLiteral("ESTCIV")).setAsInteger(1);
        cds.post();
        // Folds the insert into the base data, so a test's later edits are the only pending
        // changes.
        cds.mergeChangeLog();
    }

    Field &operator[](const QString &name) { return cds.fieldByName(name); }
};

} // namespace zuzaz::test
