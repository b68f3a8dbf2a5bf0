#pragma once

// Value helpers shared by fields, searches, indexes and filters (engine-internal).

#include "platform/currency/Currency.h"
#include "platform/dataset/DataSetTypes.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace zuzaz::fieldvalues {

inline bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

// The value in the canonical form of the type (see Field), nullopt when it can't be read.
std::optional<QVariant> convert(const QVariant &value, FieldType type);

// Plain text of a value (the Brazilian forms: "1234,5", "31/12/2026").
QString toText(const QVariant &value, FieldType type);

// Text view of a text value without copying (String, FixedChar, Memo values are QString).
inline QStringView textView(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QString)
        return QStringView(*static_cast<const QString *>(v.constData()));
    return QStringView();
}
// The text without its trailing blanks (CHAR comparisons).
inline QStringView chopBlanks(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.first(n);
}

inline qint64 intOf(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::LongLong)
        return *static_cast<const qlonglong *>(v.constData());
    return v.toLongLong();
}
inline Currency currencyOf(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return *static_cast<const Currency *>(v.constData());
    return Currency::fromVariant(v).value_or(Currency());
}

// Compares two non-null values of one field type: <0, 0, >0. Texts compare exactly
// (code units) or without case; CHAR values ignore trailing blanks.
int compare(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive);
// Same with nulls first.
int compareNullsFirst(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive);
// Order of rows in an index: texts compare first without accents (Á with A), then
// exactly, so names sort as people read them.
int compareForIndex(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive);

// LIKE with '%' and '_'.
bool like(QStringView text, QStringView pattern, Qt::CaseSensitivity cs);

bool isNumeric(FieldType t);
bool isText(FieldType t);

} // namespace zuzaz::fieldvalues
