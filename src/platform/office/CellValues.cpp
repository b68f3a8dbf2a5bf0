/*
 * Turns spreadsheet cell values into text and dates, and dates and text back. Numeric text goes
 * through parseDecimal into a Decimal, is rounded on its decimal digits and written by plainText,
 * so it never passes through a binary double; a double joins the same path once printed in
 * exponent form. Format codes are reduced to bare letters, and the date and time letters that
 * remain give the FormatKind that dateDisplayText takes. The date functions share one calendar
 * rule for 1900, so a change in one direction must be made in the other. Only constant regular
 * expressions persist between calls.
 */
#include "platform/office/CellValues.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace zuzaz::office::cellvalues {

namespace {

// A decimal as sign, digits without leading or trailing zeros, and the position of
// the decimal point relative to the first digit: value = 0.DIGITS x 10^point.
struct Decimal {
    bool negative = false;
    QString digits;  // empty for zero
    int point = 0;
};

// Reads an optional sign, digits with at most one point, and an optional exponent. "1.5E-3"
// collects digits "15" with point 1, and the exponent moves the point to -2, which means 0.15 x
// 10^-2. A second point, a decimal comma or any other trailing character gives nullopt, as does
// text with no digit at all.
std::optional<Decimal> parseDecimal(const QString &text)
{
    const QString t = text.trimmed();
    Decimal d;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        d.negative = t[i] == QLatin1Char('-');
        ++i;
    }
    QString digits;
    int point = -1;
    bool anyDigit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
            anyDigit = true;
        } else if (c == QLatin1Char('.') && point < 0) {
            point = int(digits.size());
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (point < 0)
        point = int(digits.size());
    if (i < t.size()) {
        if (t[i] != QLatin1Char('e') && t[i] != QLatin1Char('E'))
            return std::nullopt;
        bool ok = false;
        const int exponent = t.mid(i + 1).toInt(&ok);
        // The bound keeps the strings of zeros that plainText builds short; the exponents of
        // finite doubles fit well inside it.
        if (!ok || exponent > 400 || exponent < -400)
            return std::nullopt;
        point += exponent;
    }
    // Drop leading zeros (each moves the point left) and trailing zeros.
    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == QLatin1Char('0'))
        ++lead;
    digits = digits.mid(lead);
    // For "0.05" the digits are "005" with point 1; dropping two zeros leaves "5" with point -1.
    // Trailing zeros need no such correction, because the point counts from the first digit.
    point -= int(lead);
    while (!digits.isEmpty() && digits.back() == QLatin1Char('0'))
        digits.chop(1);
    // Zero has a single form, without sign or point, so "-0.00" is written as "0".
    if (digits.isEmpty()) {
        d.negative = false;
        d.point = 0;
        return d;
    }
    d.digits = digits;
    d.point = point;
    return d;
}

// Rounds to the given significant digits, half away from zero.
void roundSignificant(Decimal &d, int significant)
{
    if (d.digits.size() <= significant)
        return;
    // Only the first dropped digit matters for rounding half away from zero; the sign is held
    // apart, so negative numbers round by the same rule.
    const bool up = d.digits[significant] >= QLatin1Char('5');
    QString kept = d.digits.left(significant);
    if (up) {
        qsizetype k = kept.size() - 1;
        while (k >= 0 && kept[k] == QLatin1Char('9')) {
            kept[k] = QLatin1Char('0');
            --k;
        }
        // Every kept digit was a 9, so the number gains a digit: 999.96 to four digits turns
        // "9999" into "10000" and point 3 into 4, which is 1000 once the zeros are trimmed.
        if (k < 0) {
            kept.prepend(QLatin1Char('1'));
            ++d.point;
        } else {
            kept[k] = QChar(kept[k].unicode() + 1);
        }
    }
    while (!kept.isEmpty() && kept.back() == QLatin1Char('0'))
        kept.chop(1);
    d.digits = kept;
}

// Places the point by one of three cases: digits "15" with point -2 give "0.0015", "12" with point
// 4 gives "1200", and "12345" with point 3 gives "123.45". It relies on digits having no leading
// or trailing zeros.
QString plainText(const Decimal &d)
{
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    QString out;
    if (d.point <= 0) {
        out = QStringLiteral("0.") + QString(-d.point, QLatin1Char('0')) + d.digits;
    } else if (d.point >= d.digits.size()) {
        out = d.digits + QString(d.point - d.digits.size(), QLatin1Char('0'));
    } else {
        out = d.digits.left(d.point) + QLatin1Char('.') + d.digits.mid(d.point);
    }
    if (d.negative)
        out.prepend(QLatin1Char('-'));
    return out;
}

// Part of a format code with quoted text, escapes, fill and padding characters
// and bracketed parts ([Red], [$R$-416]) taken out. Elapsed-time brackets ([h],
// [mm], [ss]) stay as their letter.
QString formatLetters(const QString &code)
{
    QString out;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char(';'))
            break;  // first section only
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote or bracket ends the scan, and the letters collected so far still
            // count.
            if (end < 0)
                break;
            i = end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;  // the next character is literal
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                break;
            // Colour and locale names must not leak letters into the result: the "d" of [Red]
            // would make a plain number format look like a date.
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            static const QRegularExpression elapsed(QStringLiteral("^(h+|m+|s+)$"));
            if (elapsed.match(inner).hasMatch())
                out.append(inner.at(0));
            i = end;
        } else {
            out.append(c.toLower());
        }
    }
    return out;
}

} // namespace

std::optional<QString> plainDecimal(const QString &decimalText, int significantDigits)
{
    std::optional<Decimal> d = parseDecimal(decimalText);
    if (!d)
        return std::nullopt;
    roundSignificant(*d, significantDigits);
    if (d->digits.isEmpty())
        d->negative = false;
    return plainText(*d);
}

QString plainDecimal(double value, int significantDigits)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // 'e' with n decimals gives n + 1 significant digits, correctly rounded from
    // the binary value.
    const QString text = QString::number(value, 'e', qMax(0, significantDigits - 1));
    return plainDecimal(text, significantDigits).value_or(QStringLiteral("0"));
}

QString brazilianNumberText(const QString &plain)
{
    // Text that is not a number comes back unchanged, so a caller needs no check of its own.
    std::optional<Decimal> d = parseDecimal(plain);
    if (!d)
        return plain;
    if (d->digits.isEmpty())
        return QStringLiteral("0");
    // The point is one more than the scientific exponent. 1E+15 has point 16 and takes the
    // exponent form, while 0.00001 has point -4 and stays plain. 0.0000015 has digits "15" and
    // point -5, giving "1,5E-06".
    if (d->point > 15 || d->point < -4) {
        const int exponent = d->point - 1;
        QString out = d->digits.left(1);
        if (d->digits.size() > 1)
            out += QLatin1Char(',') + d->digits.mid(1);
        out += QStringLiteral("E%1%2").arg(exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                   .arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
        if (d->negative)
            out.prepend(QLatin1Char('-'));
        return out;
    }
    QString out = plainText(*d);
    out.replace(QLatin1Char('.'), QLatin1Char(','));
    return out;
}

QString builtinFormatCode(int numFmtId)
{
    switch (numFmtId) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?" "?/?" "?");
    case 14: return QStringLiteral("mm-dd-yy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yy h:mm");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mmss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    default: return QString();
    }
}

FormatKind classifyFormatCode(const QString &code)
{
    const QString letters = formatLetters(code);
    if (letters == QLatin1String("general"))
        return FormatKind::Number;
    const bool hasD = letters.contains(QLatin1Char('d'));
    const bool hasY = letters.contains(QLatin1Char('y'));
    const bool hasM = letters.contains(QLatin1Char('m'));
    const bool hasH = letters.contains(QLatin1Char('h'));
    const bool hasS = letters.contains(QLatin1Char('s'));
    // "m" is minutes next to hours or seconds, otherwise the month.
    const bool hasDate = hasD || hasY || (hasM && !hasH && !hasS);
    const bool hasTime = hasH || hasS;
    if (hasDate && hasTime)
        return FormatKind::DateTime;
    if (hasDate)
        return FormatKind::Date;
    if (hasTime)
        return FormatKind::Time;
    return FormatKind::Number;
}

FormatKind classifyFormat(int numFmtId, const QString &code)
{
    switch (numFmtId) {
    case 14: case 15: case 16: case 17:
        return FormatKind::Date;
    case 18: case 19: case 20: case 21: case 45: case 46: case 47:
        return FormatKind::Time;
    case 22:
        return FormatKind::DateTime;
    default:
        break;
    }
    // Ids 27-36 and 50-58 are dates in East Asian editions and have no code in
    // the file when the sheet was made there.
    if (((numFmtId >= 27 && numFmtId <= 36) || (numFmtId >= 50 && numFmtId <= 58)) && code.isEmpty())
        return FormatKind::Date;
    if (code.isEmpty())
        return FormatKind::Number;
    return classifyFormatCode(code);
}

std::optional<SerialDateTime> serialToDateTime(double serial, bool date1904)
{
    // The upper bound keeps the conversion to an integer in range. It is not the exact calendar
    // limit, which differs between the two date systems and is checked on the finished date below.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466.0)
        return std::nullopt;
    double days = std::floor(serial);
    qint64 ms = std::llround((serial - days) * 86400000.0);
    // Rounding can reach a full day, which QTime cannot hold. 43831.999999999 rounds to 86400000
    // ms and becomes midnight of day 43832.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += 1;
    }
    const qint64 day = qint64(days);
    QDate date;
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(day);
    } else if (day == 0) {
        date = QDate(1899, 12, 30);
    } else if (day < 60) {
        date = QDate(1899, 12, 31).addDays(day);
    } else if (day == 60) {
        return std::nullopt;  // 29/02/1900 never existed
    } else {
        date = QDate(1899, 12, 30).addDays(day);
    }
    if (!date.isValid() || date > QDate(9999, 12, 31))
        return std::nullopt;
    return SerialDateTime{date, QTime::fromMSecsSinceStartOfDay(int(ms))};
}

// Picks the base day by the same split as serialToDateTime: 28/02/1900 gives 59 and 01/03/1900
// gives 61. The date 30/12/1899 gives 0, leaving just the time fraction. An invalid date also
// counts as zero days, and an invalid time as midnight.
double dateTimeToSerial(const QDate &date, const QTime &time, bool date1904)
{
    double days = 0;
    if (date1904) {
        days = double(QDate(1904, 1, 1).daysTo(date));
    } else if (date < QDate(1900, 3, 1) && date > QDate(1899, 12, 31)) {
        days = double(QDate(1899, 12, 31).daysTo(date));
    } else {
        days = double(QDate(1899, 12, 30).daysTo(date));
    }
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    return days + fraction;
}

// Only a Time kind changes the result: a Date format still shows a time of day that is not
// midnight, and a DateTime at exact midnight shows the date alone. Milliseconds are cut off, not
// rounded, in the text.
QString dateDisplayText(const QDate &date, const QTime &time, FormatKind kind)
{
    const QString timeText = time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("00:00:00");
    if (kind == FormatKind::Time || date == QDate(1899, 12, 30))
        return timeText;
    const QString dateText = date.toString(QStringLiteral("dd/MM/yyyy"));
    if (!time.isValid() || time.msecsSinceStartOfDay() == 0)
        return dateText;
    return dateText + QLatin1Char(' ') + timeText;
}

QString decodeEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    // Matches are taken from the source text and decoded output is never scanned again, so
    // "_x005F_x000D_" becomes the literal text "_x000D_" and not a carriage return.
    auto it = escape.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString encodeEscapes(const QString &text)
{
    // The lookahead leaves the rest of the sequence unconsumed, so in "_x0041_x0042_" both
    // underscores that start a sequence are escaped. This pass must come before the control
    // characters are encoded, or their new escapes would be escaped in turn.
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    QString out = text;
    out.replace(escapeLike, QStringLiteral("_x005F_"));
    QString result;
    result.reserve(out.size());
    for (QChar c : std::as_const(out)) {
        const char16_t u = c.unicode();
        // Tab and line feed stay as they are; a carriage return becomes "_x000D_", padded to the
        // four digits that decodeEscapes expects.
        if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF)
            result += QStringLiteral("_x") + QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0'))
                      + QLatin1Char('_');
        else
            result += c;
    }
    return result;
}

} // namespace zuzaz::office::cellvalues
