/*
 * Gives typed access to one column of a dataset's active row, and checks values on their way in.
 * The values live in the dataset: a field holds a slot number, its settings and its hooks. The
 * typed setters and, unless onSetText takes over, setText all end in setValue, which converts,
 * cuts, checks, validates, stores and then notifies, in that order. The typed getters read through
 * value() and convert to the type asked for, giving a zero, empty or invalid value for null and
 * throwing DataSetError when the conversion fails. displayText is for showing and may be
 * formatted; text is the plain form for editors.
 */
#include "platform/dataset/Field.h"

#include "platform/currency/BrDate.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldValues.h"
#include "platform/db/FbConnection.h"
#include "platform/textfile/Cp1252.h"

#include <QRegularExpression>

namespace zuzaz {

namespace fv = fieldvalues;

// m_index stays -1 until the dataset gives the field a slot; until then reads give null and
// setValue throws.
Field::Field(ClientDataSet *dataSet, const QString &name, FieldType type, int size)
    : m_dataSet(dataSet), m_name(name), m_type(type), m_size(size)
{
}

QVariant Field::readValue() const
{
    // While onValidate runs the new value is not stored yet, so this branch lets value(), isNull()
    // and the typed getters see it inside the hook.
    if (m_validating)
        return m_validatingValue;
    if (m_index < 0)
        return QVariant();
    return m_dataSet->activeValue(m_index);
}

QVariant Field::value() const
{
    return readValue();
}

namespace {

// The values a database column takes: a date or an amount past these is a typing or import
// slip (01/01/9999, 1800, 9.999.999.999.999,99), never a payroll value.
const QDate PrimeiraDataAceita(1900, 1, 1);
const QDate UltimaDataAceita(2100, 12, 31);
// An exclusive bound on both sides: 1000000000 and -1000000000 are themselves refused, which is
// why the message quotes a slightly smaller amount.
const Currency MaiorValorAceito = Currency::fromInt(1000000000);

// Returns the message for a refused value, or an empty string when it is accepted. An invalid date
// passes, because the range test needs a valid one.
QString foraDoIntervalo(const QString &campo, FieldType tipo, const QVariant &v)
{
    QDate d;
    if (tipo == FieldType::Date)
        d = v.toDate();
    else if (tipo == FieldType::DateTime)
        d = v.toDateTime().date();
    if (d.isValid() && (d < PrimeiraDataAceita || d > UltimaDataAceita))
        return QStringLiteral("%1: a data %2 está fora do intervalo aceito (de %3 a %4).")
            .arg(campo, d.toString(QStringLiteral("dd/MM/yyyy")),
                 PrimeiraDataAceita.toString(QStringLiteral("dd/MM/yyyy")),
                 UltimaDataAceita.toString(QStringLiteral("dd/MM/yyyy")));
    if (tipo == FieldType::String || tipo == FieldType::FixedChar || tipo == FieldType::Memo) {
        // The database keeps texts in Windows-1252: a character outside it would come back
        // from the server as an error in English at the save.
        // Nearly every text encodes whole: one pass over it, and the walk that names the
        // first character that does not only when one does not.
        const QString t = v.toString();
        if (cp1252::canEncode(t))
            return QString();
        // A surrogate pair is tested as one character, since half of it means nothing alone. The
        // reported position counts from 1: for "AB→" the walk stops at i = 2 and names position 3.
        for (qsizetype i = 0; i < t.size(); ++i) {
            const qsizetype n = t[i].isHighSurrogate() && i + 1 < t.size() ? 2 : 1;
            if (!cp1252::canEncode(t.mid(i, n)))
                return QStringLiteral("%1: o caractere \"%2\" (na posição %3) não pode ser gravado; use só letras, "
                                      "números e sinais do teclado.")
                    .arg(campo, t.mid(i, n))
                    .arg(i + 1);
            i += n - 1;
        }
    }
    if (tipo == FieldType::Currency) {
        const Currency c = v.value<Currency>();
        if (c >= MaiorValorAceito || c <= -MaiorValorAceito)
            return QStringLiteral("%1: o valor %2 está fora do intervalo aceito (até %3).")
                .arg(campo, c.toBrazilian(2), (MaiorValorAceito - Currency::fromRaw(100)).toBrazilian(2));
    }
    return QString();
}

} // namespace

// The checks and onValidate all come before the store, so a throw from any of them leaves the old
// value in the row. A calculated field takes a shorter path: it is converted and cut, then stored
// without the state, read-only and range checks or the hooks.
void Field::setValue(const QVariant &value)
{
    if (m_index < 0)
        throw DataSetError(QStringLiteral("%1: o campo '%2' não está aberto.").arg(m_dataSet->name(), m_name));
    const auto converted = fv::convert(value, m_type);
    // No result means the value cannot be read as this type; a null result is legitimate, and the
    // size and range checks below skip it.
    if (!converted)
        throw DataSetError(QStringLiteral("'%1' não é um valor válido para o campo '%2'.").arg(value.toString(), m_name));
    QVariant v = *converted;
    // Longer text is cut without an error, so with size 5 "ABCDEFG" becomes "ABCDE". It happens
    // before validation, so onValidate sees what will be stored. A size of 0 sets no limit, and
    // Memo fields are not cut.
    if ((m_type == FieldType::String || m_type == FieldType::FixedChar) && m_size > 0 && !v.isNull()) {
        const QString s = v.toString();
        if (s.size() > m_size)
            v = s.left(m_size);
    }
    if (m_calculated) {
        // m_inCalc is the dataset's flag for a running calculation; outside it a calculated field
        // refuses assignment, even in Edit or Insert.
        if (!m_dataSet->m_inCalc)
            throw DataSetError(QStringLiteral("O campo calculado '%1' só pode ser atribuído no cálculo.").arg(m_name));
        m_dataSet->setActiveValue(*this, v);
        return;
    }
    const DataSetState st = m_dataSet->state();
    if (st != DataSetState::Edit && st != DataSetState::Insert)
        throw DataSetError(
            QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inclusão.").arg(m_dataSet->name()));
    if (m_readOnly)
        throw DataSetError(QStringLiteral("O campo '%1' não pode ser modificado.").arg(m_name));
    // A column of the database takes only sensible dates and amounts, whoever sets it (a
    // clerk, an import, a rule).
    if (!m_originTable.isEmpty() && !v.isNull())
        if (const QString fora = foraDoIntervalo(displayLabel(), m_type, v); !fora.isEmpty())
            throw DataSetError(fora);
    if (onValidate) {
        m_validating = true;
        m_validatingValue = v;
        try {
            onValidate(*this);
        } catch (...) {
            // Any exception, Abort included, has to clear the flag, or value() would go on
            // answering the refused value instead of the stored one.
            m_validating = false;
            m_validatingValue = QVariant();
            throw;
        }
        m_validating = false;
        m_validatingValue = QVariant();
    }
    m_dataSet->setActiveValue(*this, v);
    // Runs after the store, so the hook reads the new value from the row itself.
    if (onChange)
        onChange(*this);
}

QString Field::asString() const
{
    return fv::toText(value(), m_type);
}

// Text fields keep the text as given, blanks and empty string included. On other types blank text
// means null, so "   " clears a date instead of failing as an invalid one.
void Field::setAsString(const QString &text)
{
    if (fv::isText(m_type))
        setValue(text);
    else
        setValue(text.trimmed().isEmpty() ? QVariant() : QVariant(text));
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (fv::isNull(v))
        return 0;
    const auto c = fv::convert(v, FieldType::Integer);
    if (!c)
        throw DataSetError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(v.toString()));
    // The conversion can itself give null, which counts as 0 like a null field.
    return c->isNull() ? 0 : c->toLongLong();
}

void Field::setAsInteger(qint64 v)
{
    setValue(QVariant::fromValue<qlonglong>(v));
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (fv::isNull(v))
        return 0;
    const auto c = fv::convert(v, FieldType::Float);
    if (!c)
        throw DataSetError(QStringLiteral("'%1' não é um valor numérico válido.").arg(v.toString()));
    return c->isNull() ? 0 : c->toDouble();
}

void Field::setAsFloat(double v)
{
    setValue(v);
}

// Null gives a zero Currency, so sums need no null test; call isNull() where null and zero must be
// told apart.
Currency Field::asCurrency() const
{
    const QVariant v = value();
    if (fv::isNull(v))
        return Currency();
    const auto c = fv::convert(v, FieldType::Currency);
    if (!c)
        throw DataSetError(QStringLiteral("'%1' não é um valor monetário válido.").arg(v.toString()));
    return c->isNull() ? Currency() : fv::currencyOf(*c);
}

void Field::setAsCurrency(Currency v)
{
    setValue(QVariant::fromValue(v));
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (fv::isNull(v))
        return QDate();
    const auto c = fv::convert(v, FieldType::Date);
    if (!c)
        throw DataSetError(QStringLiteral("'%1' não é uma data válida.").arg(v.toString()));
    // No null test is needed on the result: toDate() on a null QVariant gives an invalid QDate,
    // the same answer as for a null field.
    return c->toDate();
}

void Field::setAsDate(QDate v)
{
    // An invalid date is passed as an invalid QVariant, the form used for null, so
    // setAsDate(QDate()) clears the field. The date-time and time setters do the same.
    setValue(v.isValid() ? QVariant(v) : QVariant());
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (fv::isNull(v))
        return QDateTime();
    const auto c = fv::convert(v, FieldType::DateTime);
    if (!c)
        throw DataSetError(QStringLiteral("'%1' não é uma data e hora válida.").arg(v.toString()));
    return c->toDateTime();
}

void Field::setAsDateTime(QDateTime v)
{
    setValue(v.isValid() ? QVariant(v) : QVariant());
}

QTime Field::asTime() const
{
    const QVariant v = value();
    if (fv::isNull(v))
        return QTime();
    const auto c = fv::convert(v, FieldType::Time);
    if (!c)
        throw DataSetError(QStringLiteral("'%1' não é uma hora válida.").arg(v.toString()));
    return c->toTime();
}

void Field::setAsTime(QTime v)
{
    setValue(v.isValid() ? QVariant(v) : QVariant());
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (fv::isNull(v))
        return false;
    const auto c = fv::convert(v, FieldType::Boolean);
    if (!c)
        throw DataSetError(QStringLiteral("'%1' não é um valor lógico válido.").arg(v.toString()));
    return c->toBool();
}

void Field::setAsBoolean(bool v)
{
    setValue(v);
}

QVariant Field::oldValue() const
{
    // A field outside the open layout has no slot to look up, so its old value is null, as in
    // readValue.
    if (m_index < 0)
        return QVariant();
    return m_dataSet->oldValueOf(m_index);
}

namespace {

// "#,##0.00" -> grouping on, 2 decimals; "0.00" -> no grouping; "dd/mm/yyyy" etc. for dates.
QString formatNumber(const Currency &value, const QString &format)
{
    // The part after the dot sets the decimals and a comma anywhere turns on grouping: "#,##0.00"
    // has its dot at 5 and two places after it, so 1234.5 becomes "1.234,50".
    const int dot = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0) {
        for (int i = dot + 1; i < format.size() && (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#')); ++i)
            ++decimals;
    }
    decimals = std::min(decimals, 4);
    const bool grouping = format.contains(QLatin1Char(','));
    QString out = grouping ? value.toBrazilian(decimals) : value.toBrazilianPlain(decimals);
    // Optional decimals ('#') are dropped when zero.
    if (dot >= 0) {
        // Counts the '#' places from the right, stopping at the first '0', which is a fixed
        // decimal. With "0.0#" one place is optional, so "1,50" becomes "1,5" and "2,00" becomes
        // "2,0"; with "0.##" the latter loses both zeros and then the comma, leaving "2".
        int optional = 0;
        for (int i = dot + 1 + decimals - 1; i > dot && format[i] == QLatin1Char('#'); --i)
            ++optional;
        while (optional-- > 0 && out.endsWith(QLatin1Char('0')))
            out.chop(1);
        if (out.endsWith(QLatin1Char(',')))
            out.chop(1);
    }
    // Literal text around the picture ("R$ #,##0.00").
    static const QRegularExpression digitPlaceholder(QStringLiteral("[#0]"));
    // For "R$ #,##0.00" the first placeholder is at 3, so "R$ " goes in front. A picture that
    // starts with a placeholder, or has none, adds nothing.
    const int first = format.indexOf(digitPlaceholder);
    if (first > 0)
        out.prepend(format.left(first));
    return out;
}

QString formatDateTime(const QDateTime &dt, QString format)
{
    // Delphi-style pictures: "mm" after "hh" is minutes; "nn" minutes; "dd/mm/yyyy".
    format.replace(QLatin1String("nn"), QLatin1String("mm"));
    QString qt;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('m') || c == QLatin1Char('M')) {
            // month unless it follows an hour
            const QString before = qt.right(4).toLower();
            // Looks for an hour in the last four characters already written. In "dd/mm/yyyy hh:nn"
            // the first pair follows "dd/" and becomes "MM", the month; the last pair follows
            // "HH:" and becomes "mm", the minutes.
            const bool afterHour = before.contains(QLatin1Char('h'));
            qt += afterHour ? QLatin1Char('m') : QLatin1Char('M');
        } else if (c == QLatin1Char('h')) {
            // Qt's H is the 24-hour form, so 14:00 stays 14 even if the picture carries an AM/PM
            // mark.
            qt += QLatin1Char('H');
        } else {
            qt += c;
        }
    }
    return dt.toString(qt);
}

} // namespace

QString Field::displayText() const
{
    // Asked before the null test, so the hook must cope with a null value and may supply a text
    // for it.
    if (onGetText)
        return onGetText(*this);
    const QVariant v = value();
    if (fv::isNull(v))
        return QString();
    switch (m_type) {
    case FieldType::Currency:
        return formatNumber(fv::currencyOf(v), m_displayFormat.isEmpty() ? QStringLiteral("#,##0.00") : m_displayFormat);
    case FieldType::Float:
        if (!m_displayFormat.isEmpty())
            return formatNumber(Currency::fromDouble(v.toDouble()), m_displayFormat);
        return fv::toText(v, m_type);
    case FieldType::Integer:
        if (!m_displayFormat.isEmpty())
            return formatNumber(Currency::fromInt(fv::intOf(v)), m_displayFormat);
        return fv::toText(v, m_type);
    case FieldType::Date:
        if (!m_displayFormat.isEmpty())
            return formatDateTime(QDateTime(v.toDate(), QTime(0, 0)), m_displayFormat);
        return brdate::format(v.toDate());
    case FieldType::Time:
        // The date only carries the time into formatDateTime, which takes a QDateTime.
        if (!m_displayFormat.isEmpty())
            return formatDateTime(QDateTime(QDate(2000, 1, 1), v.toTime()), m_displayFormat);
        return fv::toText(v, m_type);
    case FieldType::DateTime:
        if (!m_displayFormat.isEmpty())
            return formatDateTime(v.toDateTime(), m_displayFormat);
        return fv::toText(v, m_type);
    case FieldType::Memo:
    case FieldType::Blob:
        return fv::toText(v, m_type);
    default:
        return fv::toText(v, m_type);
    }
}

// Leaves out onGetText and displayFormat, so an editor starts from the value itself and not from a
// decorated text such as "R$ 1,00".
QString Field::text() const
{
    return asString();
}

void Field::setText(const QString &text)
{
    // With onSetText set, the field stores nothing by itself; the hook has to assign the value.
    if (onSetText)
        onSetText(*this, text);
    else
        setAsString(text);
}

int Field::displayWidth() const
{
    if (m_displayWidth > 0)
        return m_displayWidth;
    switch (m_type) {
    case FieldType::String:
    case FieldType::FixedChar:
        // Long texts are held to 60 characters, so a size of 200 gives 60 and a size of 30 gives
        // 30; an unknown size gives 20.
        return m_size > 0 ? std::min(m_size, 60) : 20;
    case FieldType::Integer:
        return 10;
    case FieldType::Currency:
    case FieldType::Float:
        return 14;
    case FieldType::Date:
        return 10;
    case FieldType::Time:
        return 8;
    case FieldType::DateTime:
        // Room for "dd/mm/yyyy hh:mm:ss": 10 for the date, a blank and 8 for the time.
        return 19;
    case FieldType::Boolean:
        return 5;
    case FieldType::Memo:
    case FieldType::Blob:
        return 10;
    }
    return 10;
}

Qt::Alignment Field::alignment() const
{
    if (fv::isNumeric(m_type))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

std::optional<QVariant> Field::convert(const QVariant &value, FieldType type)
{
    return fv::convert(value, type);
}

FieldType Field::typeOf(int dbColumnType)
{
    // The switch names its column types with no default; a number outside them falls to the last
    // return and is treated as text, like Unknown.
    switch (db::ColumnType(dbColumnType)) {
    case db::ColumnType::Integer: return FieldType::Integer;
    case db::ColumnType::Numeric: return FieldType::Currency;
    case db::ColumnType::Double: return FieldType::Float;
    case db::ColumnType::Text: return FieldType::String;
    case db::ColumnType::FixedText: return FieldType::FixedChar;
    case db::ColumnType::Date: return FieldType::Date;
    case db::ColumnType::Time: return FieldType::Time;
    case db::ColumnType::Timestamp: return FieldType::DateTime;
    case db::ColumnType::TextBlob: return FieldType::Memo;
    case db::ColumnType::Blob: return FieldType::Blob;
    case db::ColumnType::Boolean: return FieldType::Boolean;
    case db::ColumnType::Unknown: return FieldType::String;
    }
    return FieldType::String;
}

} // namespace zuzaz
