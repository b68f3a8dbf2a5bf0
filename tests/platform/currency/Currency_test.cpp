/*
 * Checks the money type's arithmetic, rounding and text forms, and the Brazilian date helpers.
 * Expected amounts are written as decimal text and parsed, so no binary fraction enters a
 * comparison except where conversion from double is the subject. Rounding runs from a table of
 * named cases; the other tests compare directly.
 */
#include "platform/currency/BrDate.h"
#include "platform/currency/Currency.h"

#include <gtest/gtest.h>

using zuzaz::Currency;
using zuzaz::Rounding;

namespace {

// value() throws when the text does not parse, so a mistyped literal fails the test instead of
// being compared as some default amount.
Currency c(const char *text)
{
    return Currency::parse(QString::fromLatin1(text)).value();
}

struct RoundCase {
    const char *name;
    const char *value;
    int decimals;
    Rounding mode;
    const char *expected;
};

class CurrencyRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(CurrencyRounding, RoundsByTheRuleGiven)
{
    const auto &p = GetParam();
    EXPECT_EQ(c(p.value).rounded(p.decimals, p.mode), c(p.expected)) << p.name;
}

// The name field also becomes the suffix of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ties, CurrencyRounding, ::testing::Values(
    RoundCase{"tie_up_to_even", "1.515", 2, Rounding::HalfEven, "1.52"},
    RoundCase{"tie_down_to_even", "1.525", 2, Rounding::HalfEven, "1.52"},
    RoundCase{"negative_tie_to_even", "-1.525", 2, Rounding::HalfEven, "-1.52"},
    RoundCase{"negative_tie_up_to_even", "-1.535", 2, Rounding::HalfEven, "-1.54"},
    RoundCase{"above_tie", "1.5251", 2, Rounding::HalfEven, "1.53"},
    RoundCase{"away_from_zero", "1.525", 2, Rounding::HalfAwayZero, "1.53"},
    RoundCase{"negative_away_from_zero", "-1.525", 2, Rounding::HalfAwayZero, "-1.53"},
    RoundCase{"truncate_negative", "-1.5299", 2, Rounding::Truncate, "-1.52"},
    RoundCase{"to_units_tie_even", "2.5", 0, Rounding::HalfEven, "2"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Currency, ProductsAndQuotientsRoundToTenThousandthTiesToEven)
{
    // 0.0001 * 0.5 = 0.00005: a tie, goes to the even 0.0000
    EXPECT_EQ(c("0.0001") * c("0.5"), c("0"));
    // 0.0003 * 0.5 = 0.00015: a tie, goes to the even 0.0002
    EXPECT_EQ(c("0.0003") * c("0.5"), c("0.0002"));
    // The sign does not change the rule: -0.00015 is a tie and goes to the even -0.0002.
    EXPECT_EQ(c("-0.0003") * c("0.5"), c("-0.0002"));
    EXPECT_EQ(c("10") / c("3"), c("3.3333"));
    // -6.66666... goes to the nearest value, -6.6667; dropping digits would give -6.6666.
    EXPECT_EQ(c("-20") / c("3"), c("-6.6667"));
    EXPECT_EQ(c("1000").percent(c("7.5")), c("75"));
}

TEST(Currency, ProRataOnTheThirtyDayMonth)
{
    // 1000 / 30 * 17 = 566.666666... -> 566.6667
    EXPECT_EQ(c("1000").proRata(17), c("566.6667"));
    // A month counts as 30 days whatever the calendar says, so 30 days return the whole amount and
    // 0 days nothing; -300 / 30 * 1 = -10.
    EXPECT_EQ(c("1412").proRata(30), c("1412"));
    EXPECT_EQ(c("1412").proRata(0), c("0"));
    EXPECT_EQ(c("-300").proRata(1), c("-10"));
}

TEST(Currency, SumsAreExact)
{
    // A thousand additions of 0.1 must give exactly 100, which a binary floating-point sum would
    // miss.
    Currency total;
    for (int i = 0; i < 1000; ++i)
        total += c("0.1");
    EXPECT_EQ(total, c("100"));
}

TEST(Currency, ExtremesSurviveTextRoundTrip)
{
    // The raw value counts ten-thousandths: 9223372036854775807 reads as 922337203685477.5807.
    const Currency max = Currency::fromRaw(INT64_MAX);
    // The lower end tested is -INT64_MAX, because INT64_MIN has no positive counterpart in 64
    // bits.
    const Currency min = Currency::fromRaw(-INT64_MAX);
    EXPECT_EQ(max.toSqlText(), QStringLiteral("922337203685477.5807"));
    EXPECT_EQ(Currency::parse(max.toSqlText()), max);
    EXPECT_EQ(Currency::parse(min.toSqlText()), min);
    // One digit more than the maximum: the raw value would not fit in 64 bits, and the parser must
    // answer empty rather than wrap around.
    EXPECT_FALSE(Currency::parse(QStringLiteral("9922337203685477.5807")).has_value());
}

TEST(Currency, BrazilianText)
{
    EXPECT_EQ(c("1234.56").toBrazilian(), QStringLiteral("1.234,56"));
    EXPECT_EQ(c("1234567.891").toBrazilian(), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(c("-0.5").toBrazilian(), QStringLiteral("-0,50"));
    EXPECT_EQ(c("0.005").toBrazilian(), QStringLiteral("0,01"));  // display rounds ties away from zero
    // Rounding to cents carries into a new thousand, so the separator has to be placed after
    // rounding.
    EXPECT_EQ(c("999.999").toBrazilian(), QStringLiteral("1.000,00"));
    EXPECT_EQ(c("12.3456").toBrazilianPlain(4), QStringLiteral("12,3456"));
    EXPECT_EQ(Currency::parseBrazilian(QStringLiteral("1.234,56")), c("1234.56"));
    EXPECT_EQ(Currency::parseBrazilian(QStringLiteral("-1234,5")), c("-1234.5"));
    EXPECT_EQ(Currency::parseBrazilian(QStringLiteral("R$ 10,00")), c("10"));
    EXPECT_FALSE(Currency::parseBrazilian(QStringLiteral("12,3,4")).has_value());
    EXPECT_FALSE(Currency::parseBrazilian(QStringLiteral("abc")).has_value());
    EXPECT_FALSE(Currency::parseBrazilian(QString()).has_value());
}

TEST(Currency, FromDoubleKeepsTheDecimalValue)
{
    EXPECT_EQ(Currency::fromDouble(0.1), c("0.1"));
    EXPECT_EQ(Currency::fromDouble(1.00005), c("1.0000"));  // 1.00005 is below the tie in binary
    // The double lies slightly off 2.675, but rounding to four decimals brings back -2.6750.
    EXPECT_EQ(Currency::fromDouble(-2.675), c("-2.675"));
}

TEST(BrDate, ParsesOnlyRealDates)
{
    EXPECT_EQ(zuzaz::brdate::parse(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    EXPECT_FALSE(zuzaz::brdate::parse(QStringLiteral("31/02/2026")).has_value());
    EXPECT_FALSE(zuzaz::brdate::parse(QStringLiteral("29/02/2026")).has_value());
    // An input mask left blank keeps its slashes; it counts as no date.
    EXPECT_FALSE(zuzaz::brdate::parse(QStringLiteral("  /  /    ")).has_value());
    // The day comes first, so 13 is read as the month and refused.
    EXPECT_FALSE(zuzaz::brdate::parse(QStringLiteral("01/13/2026")).has_value());
    EXPECT_EQ(zuzaz::brdate::format(QDate(2026, 1, 5)), QStringLiteral("05/01/2026"));
    EXPECT_EQ(zuzaz::brdate::mesAno(3, 2026), QStringLiteral("032026"));
    EXPECT_EQ(zuzaz::brdate::firstDayOfMesAno(QStringLiteral("132026")), std::nullopt);
}

} // namespace
