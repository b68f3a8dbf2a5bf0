#include "platform/dataset/FieldValues.h"

#include "platform/currency/BrDate.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace zuzaz::fieldvalues {

namespace {

bool isIntegral(int id)
{
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(int id) { return id == QMetaType::Double || id == QMetaType::Float; }

bool isCurrency(const QVariant &v) { return v.metaType() == QMetaType::fromType<Currency>(); }

// "1.234,56" (Brazilian, a comma present) or "1234.56" (plain).
std::optional<Currency> currencyFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.contains(QLatin1Char(',')))
        return Currency::parseBrazilian(t);
    return Currency::parse(t);
}

std::optional<double> doubleFromText(const QString &text)
{
    QString t = text.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

std::optional<QDateTime> dateTimeFromText(const QString &text)
{
    const QString t = text.trimmed();
    static const char *const formats[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm",
                                          "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz"};
    for (const char *f : formats) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid())
            return dt;
    }
    if (const auto d = brdate::parse(t))
        return QDateTime(*d, QTime(0, 0));
    const QDate iso = QDate::fromString(t, Qt::ISODate);
    if (iso.isValid())
        return QDateTime(iso, QTime(0, 0));
    return std::nullopt;
}

QString currencyText(const Currency &c)
{
    // Shortest Brazilian form: "1234,5", "10", "-0,0001".
    QString s = c.toBrazilianPlain(4);
    if (s.contains(QLatin1Char(','))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    }
    return s;
}

// Base letter of a Latin-1 accented letter (case kept); other characters unchanged.
inline char16_t foldAccent(char16_t c)
{
    if (c < 0xC0 || c > 0xFF)
        return c;
    static const char16_t table[64] = {
        u'A', u'A', u'A', u'A', u'A', u'A', u'A', u'C', u'E', u'E', u'E', u'E', u'I', u'I', u'I', u'I',
        u'D', u'N', u'O', u'O', u'O', u'O', u'O', 0xD7,  u'O', u'U', u'U', u'U', u'U', u'Y', 0xDE,  0xDF,
        u'a', u'a', u'a', u'a', u'a', u'a', u'a', u'c', u'e', u'e', u'e', u'e', u'i', u'i', u'i', u'i',
        u'd', u'n', u'o', u'o', u'o', u'o', u'o', 0xF7,  u'o', u'u', u'u', u'u', u'u', u'y', 0xFE,  u'y'};
    return table[c - 0xC0];
}

int compareText(QStringView a, QStringView b, bool ci)
{
    const int r = a.compare(b, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int compareTextForIndex(QStringView a, QStringView b, bool ci)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = foldAccent(a[i].unicode());
        char16_t y = foldAccent(b[i].unicode());
        if (ci) {
            x = QChar::toUpper(x);
            y = QChar::toUpper(y);
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return compareText(a, b, ci);
}

template <typename T>
int cmp(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

bool isNumeric(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Currency || t == FieldType::Float;
}

bool isText(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo;
}

std::optional<QVariant> convert(const QVariant &value, FieldType type)
{
    if (isNull(value))
        return QVariant();
    const int id = value.metaType().id();
    const bool text = id == QMetaType::QString;
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        if (text)
            return value;
        if (isCurrency(value))
            return QVariant(currencyText(currencyOf(value)));
        if (isFloating(id))
            return QVariant(toText(value, FieldType::Float));
        if (id == QMetaType::QDate)
            return QVariant(brdate::format(value.toDate()));
        if (id == QMetaType::QDateTime)
            return QVariant(toText(value, FieldType::DateTime));
        if (id == QMetaType::QByteArray)
            return QVariant(QString::fromUtf8(value.toByteArray()));
        return QVariant(value.toString());
    case FieldType::Integer:
        if (isIntegral(id) || id == QMetaType::Bool)
            return QVariant::fromValue<qlonglong>(value.toLongLong());
        if (isFloating(id))
            return QVariant::fromValue<qlonglong>(std::llround(value.toDouble()));
        if (isCurrency(value))
            return QVariant::fromValue<qlonglong>(currencyOf(value).rounded(0, Rounding::HalfAwayZero).raw() / Currency::Scale);
        if (text) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            bool ok = false;
            const qlonglong n = t.toLongLong(&ok);
            if (ok)
                return QVariant::fromValue(n);
            return std::nullopt;
        }
        return std::nullopt;
    case FieldType::Currency:
        if (isCurrency(value))
            return value;
        if (isIntegral(id))
            return QVariant::fromValue(Currency::fromInt(value.toLongLong()));
        if (isFloating(id))
            return QVariant::fromValue(Currency::fromDouble(value.toDouble()));
        if (text) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            if (const auto c = currencyFromText(t))
                return QVariant::fromValue(*c);
            return std::nullopt;
        }
        return std::nullopt;
    case FieldType::Float:
        if (isFloating(id) || isIntegral(id))
            return QVariant(value.toDouble());
        if (isCurrency(value))
            return QVariant(currencyOf(value).toDouble());
        if (text) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            if (const auto d = doubleFromText(t))
                return QVariant(*d);
            return std::nullopt;
        }
        return std::nullopt;
    case FieldType::Date:
        if (id == QMetaType::QDate)
            return value.toDate().isValid() ? value : QVariant();
        if (id == QMetaType::QDateTime)
            return QVariant(value.toDateTime().date());
        if (text) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            if (const auto dt = dateTimeFromText(t))
                return QVariant(dt->date());
            return std::nullopt;
        }
        return std::nullopt;
    case FieldType::Time:
        if (id == QMetaType::QTime)
            return value;
        if (id == QMetaType::QDateTime)
            return QVariant(value.toDateTime().time());
        if (text) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            if (const auto tm = brdate::parseTime(t))
                return QVariant(*tm);
            if (const auto dt = dateTimeFromText(t))
                return QVariant(dt->time());
            return std::nullopt;
        }
        return std::nullopt;
    case FieldType::DateTime:
        if (id == QMetaType::QDateTime)
            return value.toDateTime().isValid() ? value : QVariant();
        if (id == QMetaType::QDate)
            return QVariant(QDateTime(value.toDate(), QTime(0, 0)));
        if (text) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            if (const auto dt = dateTimeFromText(t))
                return QVariant(*dt);
            return std::nullopt;
        }
        return std::nullopt;
    case FieldType::Blob:
        if (id == QMetaType::QByteArray)
            return value;
        if (text)
            return QVariant(value.toString().toUtf8());
        return QVariant(value.toByteArray());
    case FieldType::Boolean:
        if (id == QMetaType::Bool)
            return value;
        if (isIntegral(id) || isFloating(id))
            return QVariant(value.toDouble() != 0);
        if (isCurrency(value))
            return QVariant(!currencyOf(value).isZero());
        if (text) {
            const QString t = value.toString().trimmed().toUpper();
            if (t.isEmpty())
                return QVariant();
            if (t == u"S" || t == u"SIM" || t == u"T" || t == u"TRUE" || t == u"1" || t == u"Y")
                return QVariant(true);
            if (t == u"N" || t == u"NÃO" || t == u"NAO" || t == u"F" || t == u"FALSE" || t == u"0")
                return QVariant(false);
            return std::nullopt;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

QString toText(const QVariant &value, FieldType type)
{
    if (isNull(value))
        return QString();
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return value.toString();
    case FieldType::Integer:
        return QString::number(intOf(value));
    case FieldType::Currency:
        return currencyText(currencyOf(value));
    case FieldType::Float: {
        QString s = QString::number(value.toDouble(), 'g', 15);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    case FieldType::Date:
        return brdate::format(value.toDate());
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return brdate::format(dt.date());
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case FieldType::Blob:
        return QString::fromUtf8(value.toByteArray());
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return value.toString();
}

int compare(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return compareText(textView(a), textView(b), caseInsensitive);
    case FieldType::FixedChar:
        return compareText(chopBlanks(textView(a)), chopBlanks(textView(b)), caseInsensitive);
    case FieldType::Integer:
        return cmp(intOf(a), intOf(b));
    case FieldType::Currency:
        return cmp(currencyOf(a), currencyOf(b));
    case FieldType::Float:
        return cmp(a.toDouble(), b.toDouble());
    case FieldType::Date:
        return cmp(a.toDate(), b.toDate());
    case FieldType::Time:
        return cmp(a.toTime(), b.toTime());
    case FieldType::DateTime:
        return cmp(a.toDateTime(), b.toDateTime());
    case FieldType::Blob:
        return cmp(a.toByteArray(), b.toByteArray());
    case FieldType::Boolean:
        return cmp(a.toBool(), b.toBool());
    }
    return 0;
}

int compareNullsFirst(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive)
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    return compare(a, b, type, caseInsensitive);
}

int compareForIndex(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive)
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    if (type == FieldType::String || type == FieldType::Memo)
        return compareTextForIndex(textView(a), textView(b), caseInsensitive);
    if (type == FieldType::FixedChar)
        return compareTextForIndex(chopBlanks(textView(a)), chopBlanks(textView(b)), caseInsensitive);
    return compare(a, b, type, caseInsensitive);
}

bool like(QStringView text, QStringView pattern, Qt::CaseSensitivity cs)
{
    // Iterative wildcard match with back-tracking to the last '%'.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    const auto same = [cs](QChar x, QChar y) {
        return cs == Qt::CaseSensitive ? x == y : x.toCaseFolded() == y.toCaseFolded();
    };
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('%')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('_') || same(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('%'))
        ++p;
    return p == pattern.size();
}

} // namespace zuzaz::fieldvalues
