/*
 * Checks the conversions between what a spreadsheet file stores in a cell and the text a user
 * sees. Stored numbers go through two stages, first to an exact plain decimal and then from that
 * to Brazilian text. Dates depend on two separate answers: the kind of the number format, and the
 * date and time held in the serial number, which meet again when the display text is made. The
 * tests share no state and can run in any order.
 */
#include "platform/office/CellValues.h"

#include <gtest/gtest.h>

using namespace zuzaz::office::cellvalues;

namespace {

// One row carries both stages because they can differ in more than the decimal comma: very large
// and very small values are written out in full in plain but with an exponent in shown. The name
// becomes part of the test's name, so it must be unique and use letters and digits.
struct NumberCase {
    const char *name;
    const char *stored;   // as the file holds it
    const char *plain;    // exact plain decimal, 15 significant digits
    const char *shown;    // what the grid receives
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failure would print the raw bytes of the struct.
void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class StoredNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(StoredNumbers, BecomePlainDecimalAndBrazilianText)
{
    const NumberCase &c = GetParam();
    const std::optional<QString> plain = plainDecimal(QString::fromLatin1(c.stored));
    // Must stop the test here, since the next lines dereference the optional.
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, QString::fromLatin1(c.plain));
    EXPECT_EQ(brazilianNumberText(*plain), QString::fromLatin1(c.shown));
}

// Rounding to 15 significant digits removes binary noise: 0.30000000000000004 becomes
// 0.300000000000000 and then 0.3, and 9.9999999999999999 carries through all its nines to 10. The
// sign of a negative zero is dropped. The shown text has no thousands separators and pads the
// exponent to two digits, as in -1,5E-06.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredNumbers,
    testing::Values(
        NumberCase{"Integer", "42", "42", "42"},
        NumberCase{"NegativeDecimal", "-1234.5678", "-1234.5678", "-1234,5678"},
        NumberCase{"TrailingZeros", "10.500", "10.5", "10,5"},
        NumberCase{"SmallExponent", "1.5E-3", "0.0015", "0,0015"},
        NumberCase{"LargeExponent", "1.2345E+5", "123450", "123450"},
        NumberCase{"BinaryNoise", "0.30000000000000004", "0.3", "0,3"},
        NumberCase{"NoiseBelow", "2.6749999999999998", "2.675", "2,675"},
        NumberCase{"RoundsUpThroughNines", "9.9999999999999999", "10", "10"},
        NumberCase{"NegativeZero", "-0", "0", "0"},
        NumberCase{"LeadingZeros", "007.50", "7.5", "7,5"},
        NumberCase{"FifteenDigits", "123456789012.345", "123456789012.345", "123456789012,345"},
        NumberCase{"Huge", "1E+20", "100000000000000000000", "1E+20"},
        NumberCase{"Tiny", "-1.5E-6", "-0.0000015", "-1,5E-06"},
        NumberCase{"NoIntegerPart", ".25", "0.25", "0,25"}),
    [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

TEST(StoredNumbers, TextThatIsNotANumberIsRefused)
{
    // The decimal comma belongs to the shown text and is refused as input. Empty text gives no
    // value rather than zero, and an exponent mark needs digits after it.
    for (const char *bad : {"", "abc", "1,5", "1.2.3", "12x", "1E", "--1"})
        EXPECT_FALSE(plainDecimal(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(StoredNumbers, DoublesFromOldWorkbooksShowFifteenDigits)
{
    EXPECT_EQ(plainDecimal(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(plainDecimal(-1234.5678), QStringLiteral("-1234.5678"));
    EXPECT_EQ(plainDecimal(1e-7), QStringLiteral("0.0000001"));
    EXPECT_EQ(plainDecimal(2.0), QStringLiteral("2"));
}

// An empty code leaves the decision to the built-in id; ids from 164 up are custom formats, which
// are told apart by their code.
struct FormatCase {
    const char *name;
    int id;
    const char *code;
    FormatKind kind;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class NumberFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormats, AreToldApart)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(classifyFormat(c.id, QString::fromUtf8(c.code)), c.kind);
}

// Letters count as date or time parts only outside quotes, escapes and colour or currency
// brackets: the d in [Red] does not make a date, while [h] does mean elapsed hours. The letter m
// is read by its neighbours, month in mmm/yy and minutes in mm:ss. The first section decides, so
// 0.00;dd/mm/yyyy is a number. General and text formats also count as Number.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormats,
    testing::Values(
        FormatCase{"General", 0, "", FormatKind::Number},
        FormatCase{"BuiltinMoney", 4, "", FormatKind::Number},
        FormatCase{"Builtin14", 14, "", FormatKind::Date},
        FormatCase{"Builtin17", 17, "", FormatKind::Date},
        FormatCase{"Builtin18", 18, "", FormatKind::Time},
        FormatCase{"Builtin21", 21, "", FormatKind::Time},
        FormatCase{"Builtin22", 22, "", FormatKind::DateTime},
        FormatCase{"Builtin14RedefinedByLocale", 14, "dd/mm/yyyy", FormatKind::Date},
        FormatCase{"BrazilianDate", 164, "dd/mm/yyyy", FormatKind::Date},
        FormatCase{"LocalePrefix", 165, "[$-416]dd/mm/yyyy;@", FormatKind::Date},
        FormatCase{"MonthYear", 166, "mmm/yy", FormatKind::Date},
        FormatCase{"MonthOnly", 167, "mmmm", FormatKind::Date},
        FormatCase{"DateTime", 168, "dd/mm/yyyy hh:mm", FormatKind::DateTime},
        FormatCase{"MinutesSeconds", 169, "mm:ss", FormatKind::Time},
        FormatCase{"ElapsedHours", 170, "[h]:mm", FormatKind::Time},
        FormatCase{"QuotedLettersStayNumber", 171, "0.00\" dias\"", FormatKind::Number},
        FormatCase{"EscapedLetters", 172, "0\\ \\d\\m", FormatKind::Number},
        FormatCase{"CurrencyWithSymbol", 173, "[$R$-416] #,##0.00;[Red]-[$R$-416] #,##0.00", FormatKind::Number},
        FormatCase{"Accounting", 174, "_-* #,##0.00_-;-* #,##0.00_-;_-* \"-\"??_-;_-@_-", FormatKind::Number},
        FormatCase{"ColourOnly", 175, "[Red]0.00", FormatKind::Number},
        FormatCase{"Scientific", 176, "0.00E+00", FormatKind::Number},
        FormatCase{"Text", 49, "@", FormatKind::Number},
        FormatCase{"GeneralWritten", 177, "General", FormatKind::Number},
        FormatCase{"DateOnlyInSecondSection", 178, "0.00;dd/mm/yyyy", FormatKind::Number}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

TEST(DateSerials, NineteenHundredSystemKeepsThePhantomLeapDay)
{
    // Serial 60 stands for a day that never existed, so the base shifts around it: 59 counts from
    // 31/12/1899 and gives 28/02/1900, while 61 counts from 30/12/1899 and gives 01/03/1900.
    struct Case {
        double serial;
        QDate date;
    } cases[] = {
        {1, QDate(1900, 1, 1)},    {59, QDate(1900, 2, 28)}, {61, QDate(1900, 3, 1)},
        {45306, QDate(2024, 1, 15)}, {45351, QDate(2024, 2, 29)}, {2958465, QDate(9999, 12, 31)},
    };
    for (const Case &c : cases) {
        const auto dt = serialToDateTime(c.serial, false);
        ASSERT_TRUE(dt.has_value()) << c.serial;
        EXPECT_EQ(dt->date, c.date) << c.serial;
        EXPECT_EQ(dt->time, QTime(0, 0)) << c.serial;
        EXPECT_DOUBLE_EQ(dateTimeToSerial(c.date, QTime(0, 0), false), c.serial);
    }
    EXPECT_FALSE(serialToDateTime(60, false).has_value());  // 29/02/1900
    EXPECT_FALSE(serialToDateTime(-1, false).has_value());
    // One day past 31/12/9999, the last date accepted.
    EXPECT_FALSE(serialToDateTime(2958466, false).has_value());
}

TEST(DateSerials, NineteenOhFourSystemCountsFromItsOwnDayZero)
{
    EXPECT_EQ(serialToDateTime(0, true)->date, QDate(1904, 1, 1));
    EXPECT_EQ(serialToDateTime(45306, true)->date, QDate(1904, 1, 1).addDays(45306));
    // One day after day zero plus 6 of 24 hours: 1 + 0.25.
    EXPECT_DOUBLE_EQ(dateTimeToSerial(QDate(1904, 1, 2), QTime(6, 0), true), 1.25);
}

TEST(DateSerials, FractionIsTimeOfDayRoundedToTheMillisecond)
{
    const auto noon = serialToDateTime(45306.5, false);
    EXPECT_EQ(noon->date, QDate(2024, 1, 15));
    EXPECT_EQ(noon->time, QTime(12, 0));
    // 23:59:59.9999 rounds into the next day rather than giving 24:00.
    const auto late = serialToDateTime(45306.0 + 86399.9999 / 86400.0, false);
    // The fraction is 86399999.9 ms, which rounds to 86400000, a whole day, so the carry must
    // reach the date.
    EXPECT_EQ(late->date, QDate(2024, 1, 16));
    EXPECT_EQ(late->time, QTime(0, 0));
    const auto timeOnly = serialToDateTime(0.75, false);
    // A serial below 1 has no day part and gets 30/12/1899, not the day before serial 1; the
    // display text relies on this date to recognise a time alone.
    EXPECT_EQ(timeOnly->date, QDate(1899, 12, 30));
    EXPECT_EQ(timeOnly->time, QTime(18, 0));
}

TEST(DateSerials, DisplayTextFollowsWhatTheValueHolds)
{
    // The value outweighs the format: a time other than midnight is shown even under a Date
    // format, and day zero of either date system is left out even under DateTime.
    EXPECT_EQ(dateDisplayText(QDate(2024, 1, 15), QTime(0, 0), FormatKind::Date), QStringLiteral("15/01/2024"));
    EXPECT_EQ(dateDisplayText(QDate(2024, 1, 15), QTime(12, 30, 5), FormatKind::Date),
              QStringLiteral("15/01/2024 12:30:05"));
    EXPECT_EQ(dateDisplayText(QDate(1899, 12, 30), QTime(8, 0), FormatKind::DateTime), QStringLiteral("08:00:00"));
    EXPECT_EQ(dateDisplayText(QDate(1904, 1, 1), QTime(8, 0), FormatKind::Time), QStringLiteral("08:00:00"));
}

TEST(Escapes, RoundTripControlCharactersAndLiteralEscapes)
{
    // The literal is split after \x01 because the c would otherwise be read as another hex digit.
    // The text _x0041_ already looks like an escape, so its first underscore is encoded as _x005F_
    // to keep decoding from turning it into A; _x00e is too short to be one and stays as it is.
    const QString original = QStringLiteral("a\rb\x01" "c_x0041_d_x00e");
    const QString encoded = encodeEscapes(original);
    EXPECT_EQ(encoded, QStringLiteral("a_x000D_b_x0001_c_x005F_x0041_d_x00e"));
    EXPECT_EQ(decodeEscapes(encoded), original);
    // The line feed is stored as it is, so only the carriage return comes from an escape.
    EXPECT_EQ(decodeEscapes(QStringLiteral("Linha1_x000D_\nLinha2")), QStringLiteral("Linha1\r\nLinha2"));
}

} // namespace
