#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace zuzaz {

// One ":NAME" parameter of a dataset's SQL text. Names compare case-insensitively.
class Param {
public:
    explicit Param(const QString &name) : m_name(name) {}

    QString name() const { return m_name; }
    QVariant value() const { return m_value; }
    void setValue(const QVariant &v) { m_value = v; }
    bool isNull() const { return !m_value.isValid() || m_value.isNull(); }
    void clear() { m_value = QVariant(); }

    void setAsString(const QString &v) { m_value = v; }
    void setAsInteger(qint64 v) { m_value = QVariant::fromValue<qlonglong>(v); }
    void setAsFloat(double v) { m_value = v; }
    void setAsCurrency(Currency v) { m_value = QVariant::fromValue(v); }
    void setAsDate(QDate v) { m_value = v.isValid() ? QVariant(v) : QVariant(); }
    void setAsDateTime(QDateTime v) { m_value = v.isValid() ? QVariant(v) : QVariant(); }

    QString asString() const { return m_value.toString(); }
    qint64 asInteger() const { return m_value.toLongLong(); }

private:
    QString m_name;
    QVariant m_value;
};

// The parameters of a SQL text, in order of first appearance (so params()[0] is the
// first one: parameters by position). Values survive a change of SQL text for the names
// the new text still uses.
class Params {
public:
    int count() const { return int(m_items.size()); }
    Param &operator[](int index);
    const Param &operator[](int index) const;
    Param &item(int index) { return (*this)[index]; }

    Param *findParam(const QString &name);
    const Param *findParam(const QString &name) const;
    // The parameter of that name; throws DataSetError when the text has none.
    Param &paramByName(const QString &name);
    QStringList names() const;
    void clearValues();

    // Rebuilds the list for the names of a new SQL text (duplicates removed), keeping
    // the values of names that stay.
    void assignNames(const QStringList &names);
    // Adds a parameter when absent (in-memory or hand-built lists).
    Param &add(const QString &name);
    // name (upper case) -> value, for db::Connection::executeNamed.
    QVariantMap toMap() const;

private:
    std::vector<std::unique_ptr<Param>> m_items;
};

} // namespace zuzaz
