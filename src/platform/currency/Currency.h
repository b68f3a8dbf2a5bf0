#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace zuzaz {

// How a value with more digits than the target is brought to it.
enum class Rounding {
    HalfEven,      // ties to the even digit: 1.525 -> 1.52 (the rule for stored products and quotients)
    HalfAwayZero,  // ties away from zero: 1.525 -> 1.53, -1.525 -> -1.53 (display formats)
    Truncate,      // drop the extra digits, towards zero
};

// Money: 64-bit fixed point with four decimal places, as Firebird's NUMERIC(18,4).
// Sums and differences are exact; a product or quotient is rounded to 1/10000
// by the rule given (ties to even unless the call says otherwise).
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.m_raw = raw; return c; }
    static constexpr Currency fromInt(std::int64_t units) { return fromRaw(units * Scale); }
    // Nearest value of a floating amount (for values typed or computed outside the
    // money rules; never used to carry a stored value).
    static Currency fromDouble(double value, Rounding mode = Rounding::HalfEven);

    // "1234.5678", "-0.5", "12" (SQL and plain numeric text, point as separator).
    // More than four decimals are rounded by the mode given.
    static std::optional<Currency> parse(const QString &text, Rounding mode = Rounding::HalfEven);
    // Brazilian text: "1.234,56", "-1234,5", "R$ 10,00". Thousands points are optional.
    static std::optional<Currency> parseBrazilian(const QString &text, Rounding mode = Rounding::HalfEven);
    // Value from a database or a variant: integers, exact numeric text, or Currency.
    static std::optional<Currency> fromVariant(const QVariant &value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    bool isZero() const { return m_raw == 0; }

    // "1234.5678" with all four decimals: exact text for SQL parameters.
    QString toSqlText() const;
    // Plain text with the given decimals, point as separator, no grouping.
    QString toPlainText(int decimals = 2, Rounding mode = Rounding::HalfAwayZero) const;
    // Brazilian display "#,##0.00": "1.234,56", "-0,50".
    QString toBrazilian(int decimals = 2, Rounding mode = Rounding::HalfAwayZero) const;
    // Brazilian text without thousands points: "1234,56".
    QString toBrazilianPlain(int decimals = 2, Rounding mode = Rounding::HalfAwayZero) const;

    // This value rounded to the given number of decimals (0..4).
    Currency rounded(int decimals, Rounding mode) const;

    // value / 30 * days on the 30-day commercial month, rounded once.
    Currency proRata(std::int64_t days, Rounding mode = Rounding::HalfEven) const;
    // value * numerator / denominator, exact until one final rounding.
    Currency mulDiv(std::int64_t numerator, std::int64_t denominator, Rounding mode = Rounding::HalfEven) const;
    // value * percent / 100, rounded once.
    Currency percent(const Currency &percent, Rounding mode = Rounding::HalfEven) const;

    Currency multiply(const Currency &other, Rounding mode) const;
    Currency divide(const Currency &other, Rounding mode) const;  // other must not be zero

    Currency operator-() const { return fromRaw(-m_raw); }
    Currency &operator+=(const Currency &o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(const Currency &o) { m_raw -= o.m_raw; return *this; }
    friend Currency operator+(Currency a, const Currency &b) { return a += b; }
    friend Currency operator-(Currency a, const Currency &b) { return a -= b; }
    friend Currency operator*(const Currency &a, const Currency &b) { return a.multiply(b, Rounding::HalfEven); }
    friend Currency operator/(const Currency &a, const Currency &b) { return a.divide(b, Rounding::HalfEven); }
    friend Currency operator*(const Currency &a, std::int64_t n) { return fromRaw(a.m_raw * n); }
    friend Currency operator*(std::int64_t n, const Currency &a) { return fromRaw(a.m_raw * n); }
    friend Currency operator/(const Currency &a, std::int64_t n) { return a.mulDiv(1, n); }
    friend constexpr auto operator<=>(const Currency &, const Currency &) = default;
    friend constexpr bool operator==(const Currency &, const Currency &) = default;

private:
    std::int64_t m_raw = 0;
};

// Rounds numerator / denominator (denominator != 0) to an integer by the mode given.
std::int64_t divideRounded(__int128 numerator, __int128 denominator, Rounding mode);

} // namespace zuzaz

Q_DECLARE_METATYPE(zuzaz::Currency)
