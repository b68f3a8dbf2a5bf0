#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// Conversions shared by the spreadsheet readers: numbers as exact decimal text,
// date serials, number-format codes. No file access here.
namespace zuzaz::office::cellvalues {

// A decimal number in text ("-1234.5678", "1.5E-3", "0.30000000000000004") rounded
// half away from zero to the given significant digits and written plainly: point
// as separator, no exponent, no trailing zeros ("-1234.5678", "0.0015", "0.3").
// nullopt when the text is not a number.
std::optional<QString> plainDecimal(const QString &decimalText, int significantDigits = 15);
// The same for a double (what an .xls file holds).
QString plainDecimal(double value, int significantDigits = 15);

// A plain decimal as the sheet shows it to a Brazilian user: decimal comma, no
// thousands points ("-1234,5678"); values of 1E+15 or more, or below 1E-05, in
// exponent form ("1E+20", "1,5E-06").
QString brazilianNumberText(const QString &plain);

// What a number format makes of a number.
enum class FormatKind {
    Number,    // anything that is not a date or a time
    Date,      // day, month or year, no time of day ("dd/mm/yyyy", "mmm-yy")
    Time,      // time of day only ("h:mm", "mm:ss", "[h]:mm:ss")
    DateTime,  // both ("dd/mm/yyyy hh:mm")
};

// The format code of a built-in number format id (0 "General" gives an empty text;
// ids with no fixed code give an empty text).
QString builtinFormatCode(int numFmtId);
// Kind of a format: built-in ids 14-22, 45-47 and the East Asian date ids are dates
// or times whatever their code; otherwise the code decides (first section only;
// quoted text, escaped characters and [colour]/[$-locale] parts are ignored).
FormatKind classifyFormat(int numFmtId, const QString &code);
FormatKind classifyFormatCode(const QString &code);

// A date serial of the 1900 system (day 1 = 01/01/1900, with the phantom
// 29/02/1900 as day 60) or of the 1904 system (day 0 = 01/01/1904), the fraction
// being the time of day (rounded to the millisecond). Serial 0 of the 1900 system
// (a time with no date) is 30/12/1899. nullopt for negative serials, day 60 of
// the 1900 system and dates after 31/12/9999.
struct SerialDateTime {
    QDate date;
    QTime time;
};
std::optional<SerialDateTime> serialToDateTime(double serial, bool date1904);
// Inverse of serialToDateTime (for readers that deliver dates instead of serials).
double dateTimeToSerial(const QDate &date, const QTime &time, bool date1904);

// The text of a date as the grid receives it: "dd/mm/yyyy" for a date with no
// time of day, "hh:mm:ss" for a time (a Time format, or the date 30/12/1899),
// otherwise "dd/mm/yyyy hh:mm:ss".
QString dateDisplayText(const QDate &date, const QTime &time, FormatKind kind);

// Excel's escape for characters XML cannot carry: "_x000D_" is a carriage return,
// "_x005F_" an underscore.
QString decodeEscapes(const QString &text);
QString encodeEscapes(const QString &text);

} // namespace zuzaz::office::cellvalues
