#include "Currency.h"

#include <cmath>

namespace zuzaz {

namespace {

constexpr std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Splits "[-]digits[.digits]" into an exact value at 4 decimals. Returns
// nullopt on anything else or on overflow of the 64-bit range.
std::optional<Currency> parseDigits(const QString &text, QChar decimalSep, QChar groupSep, Rounding mode)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return std::nullopt;

    __int128 intPart = 0;
    __int128 fracPart = 0;  // extra digits kept for rounding
    int fracDigits = 0;
    bool inFraction = false;
    bool anyDigit = false;
    for (QChar ch : std::as_const(t)) {
        if (ch.isDigit()) {
            anyDigit = true;
            const int d = ch.digitValue();
            if (!inFraction) {
                intPart = intPart * 10 + d;
                if (intPart > (__int128(INT64_MAX) / Currency::Scale) + 1)
                    return std::nullopt;
            } else if (fracDigits < 30) {
                fracPart = fracPart * 10 + d;
                ++fracDigits;
            }
        } else if (ch == decimalSep && !inFraction) {
            inFraction = true;
        } else if (!groupSep.isNull() && ch == groupSep && !inFraction) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;

    __int128 value = intPart * Currency::Scale;
    if (fracDigits <= 4) {
        __int128 f = fracPart;
        for (int i = fracDigits; i < 4; ++i)
            f *= 10;
        value += f;
    } else {
        __int128 denom = 1;
        for (int i = 4; i < fracDigits; ++i)
            denom *= 10;
        // fraction scaled to 4 decimals, rounded on its own sign-aware basis below
        const __int128 whole = intPart * Currency::Scale * denom + fracPart;
        const __int128 signedWhole = negative ? -whole : whole;
        const std::int64_t r = divideRounded(signedWhole, denom, mode);
        return Currency::fromRaw(r);
    }
    if (negative)
        value = -value;
    if (value > INT64_MAX || value < -INT64_MAX)
        return std::nullopt;
    return Currency::fromRaw(std::int64_t(value));
}

QString groupThousands(const QString &digits, QChar sep)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits.at(i);
    }
    return out;
}

} // namespace

std::int64_t divideRounded(__int128 numerator, __int128 denominator, Rounding mode)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const __int128 absNum = negative ? -numerator : numerator;
    __int128 q = absNum / denominator;
    const __int128 r = absNum % denominator;
    switch (mode) {
    case Rounding::Truncate:
        break;
    case Rounding::HalfAwayZero:
        if (r * 2 >= denominator)
            ++q;
        break;
    case Rounding::HalfEven:
        if (r * 2 > denominator || (r * 2 == denominator && (q % 2) == 1))
            ++q;
        break;
    }
    return std::int64_t(negative ? -q : q);
}

Currency Currency::fromDouble(double value, Rounding mode)
{
    // Go through the shortest decimal text of the double, so 0.1 stays 0.1.
    const QString text = QString::number(value, 'f', 10);
    return parse(text, mode).value_or(Currency());
}

std::optional<Currency> Currency::parse(const QString &text, Rounding mode)
{
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return std::nullopt;
        return parse(QString::number(d, 'f', 10), mode);
    }
    return parseDigits(text, QLatin1Char('.'), QChar(), mode);
}

std::optional<Currency> Currency::parseBrazilian(const QString &text, Rounding mode)
{
    return parseDigits(text, QLatin1Char(','), QLatin1Char('.'), mode);
}

std::optional<Currency> Currency::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.canConvert<Currency>() && value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return fromInt(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        break;
    }
    const QString text = value.toString();
    if (auto c = parse(text))
        return c;
    return parseBrazilian(text);
}

QString Currency::toSqlText() const
{
    return toPlainText(4, Rounding::Truncate);
}

QString Currency::toPlainText(int decimals, Rounding mode) const
{
    const Currency r = rounded(decimals, mode);
    const bool negative = r.m_raw < 0;
    const unsigned long long absRaw = negative ? 0ULL - static_cast<unsigned long long>(r.m_raw)
                                               : static_cast<unsigned long long>(r.m_raw);
    const unsigned long long intPart = absRaw / Scale;
    const unsigned long long frac = absRaw % Scale;
    QString out = QString::number(intPart);
    if (decimals > 0) {
        const QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        out += QLatin1Char('.') + f.left(decimals);
    }
    if (negative && r.m_raw != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString Currency::toBrazilian(int decimals, Rounding mode) const
{
    QString plain = toPlainText(decimals, mode);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    if (negative)
        plain = plain.mid(1);
    const int dot = plain.indexOf(QLatin1Char('.'));
    const QString intDigits = dot < 0 ? plain : plain.left(dot);
    QString out = groupThousands(intDigits, QLatin1Char('.'));
    if (dot >= 0)
        out += QLatin1Char(',') + plain.mid(dot + 1);
    return negative ? QLatin1Char('-') + out : out;
}

QString Currency::toBrazilianPlain(int decimals, Rounding mode) const
{
    QString plain = toPlainText(decimals, mode);
    plain.replace(QLatin1Char('.'), QLatin1Char(','));
    return plain;
}

Currency Currency::rounded(int decimals, Rounding mode) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    const std::int64_t unit = pow10(4 - decimals);
    return fromRaw(divideRounded(m_raw, unit, mode) * unit);
}

Currency Currency::proRata(std::int64_t days, Rounding mode) const
{
    return mulDiv(days, 30, mode);
}

Currency Currency::mulDiv(std::int64_t numerator, std::int64_t denominator, Rounding mode) const
{
    if (denominator == 0)
        return Currency();
    return fromRaw(divideRounded(__int128(m_raw) * numerator, denominator, mode));
}

Currency Currency::percent(const Currency &pct, Rounding mode) const
{
    return fromRaw(divideRounded(__int128(m_raw) * pct.m_raw, __int128(Scale) * 100, mode));
}

Currency Currency::multiply(const Currency &other, Rounding mode) const
{
    return fromRaw(divideRounded(__int128(m_raw) * other.m_raw, Scale, mode));
}

Currency Currency::divide(const Currency &other, Rounding mode) const
{
    if (other.m_raw == 0)
        return Currency();
    return fromRaw(divideRounded(__int128(m_raw) * Scale, other.m_raw, mode));
}

} // namespace zuzaz
