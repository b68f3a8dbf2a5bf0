#include "EditMask.h"

namespace zuzaz {

namespace {

// Characters QLineEdit's input mask reads as mask characters: a literal of ours that is
// one of them goes in escaped.
bool specialInQtMask(QChar c)
{
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}");
    return special.contains(c);
}

} // namespace

EditMask::EditMask(const QString &mask) : m_text(mask)
{
    // Split "mask;save;blank" from the end, so that a ';' inside the mask (escaped) stays.
    QString body = mask;
    const qsizetype n = body.size();
    if (n >= 4 && body[n - 2] == QLatin1Char(';') && body[n - 4] == QLatin1Char(';')
        && (n < 5 || body[n - 5] != QLatin1Char('\\'))) {
        m_blank = body[n - 1];
        m_saveLiterals = body[n - 3] != QLatin1Char('0');
        body.truncate(n - 4);
    } else if (n >= 2 && body[n - 2] == QLatin1Char(';') && (n < 3 || body[n - 3] != QLatin1Char('\\'))) {
        m_saveLiterals = body[n - 1] != QLatin1Char('0');
        body.truncate(n - 2);
    }
    if (m_blank.isNull() || m_blank == QLatin1Char(' '))
        m_blank = QLatin1Char('_');

    Case charCase = Case::Keep;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        Position p;
        switch (c.unicode()) {
        case '!':
            continue;
        case '>':
            if (i + 1 < body.size() && body[i + 1] == QLatin1Char('<')) {
                charCase = Case::Keep;
                ++i;
            } else {
                charCase = Case::Upper;
            }
            continue;
        case '<':
            charCase = Case::Lower;
            continue;
        case '\\':
            if (i + 1 < body.size()) {
                ++i;
                p.literal = body[i];
            } else {
                p.literal = c;
            }
            break;
        case '0':
            p.kind = Kind::Digit;
            p.required = true;
            break;
        case '9':
            p.kind = Kind::Digit;
            break;
        case '#':
            p.kind = Kind::DigitOrSign;
            break;
        case 'L':
            p.kind = Kind::Letter;
            p.required = true;
            break;
        case 'l':
            p.kind = Kind::Letter;
            break;
        case 'A':
            p.kind = Kind::LetterOrDigit;
            p.required = true;
            break;
        case 'a':
            p.kind = Kind::LetterOrDigit;
            break;
        case 'C':
            p.kind = Kind::Any;
            p.required = true;
            break;
        case 'c':
            p.kind = Kind::Any;
            break;
        case '_':
            p.literal = QLatin1Char(' ');
            break;
        default:
            p.literal = c;
            break;
        }
        p.charCase = charCase;
        m_positions.push_back(p);
    }
}

int EditMask::editableCount() const
{
    int n = 0;
    for (const Position &p : m_positions)
        if (p.kind != Kind::Literal)
            ++n;
    return n;
}

QString EditMask::qtInputMask() const
{
    if (isEmpty())
        return QString();
    QString out;
    Case current = Case::Keep;
    for (const Position &p : m_positions) {
        if (p.kind != Kind::Literal && p.charCase != current) {
            out += p.charCase == Case::Upper ? QStringLiteral(">")
                 : p.charCase == Case::Lower ? QStringLiteral("<")
                                             : QStringLiteral("!");
            current = p.charCase;
        }
        switch (p.kind) {
        case Kind::Literal:
            if (specialInQtMask(p.literal))
                out += QLatin1Char('\\');
            out += p.literal;
            break;
        case Kind::Digit:
            out += p.required ? QLatin1Char('9') : QLatin1Char('0');
            break;
        case Kind::DigitOrSign:
            out += QLatin1Char('#');
            break;
        case Kind::Letter:
            out += p.required ? QLatin1Char('A') : QLatin1Char('a');
            break;
        case Kind::LetterOrDigit:
            out += p.required ? QLatin1Char('N') : QLatin1Char('n');
            break;
        case Kind::Any:
            out += p.required ? QLatin1Char('X') : QLatin1Char('x');
            break;
        }
    }
    out += QLatin1Char(';');
    out += m_blank;
    return out;
}

QString EditMask::editText(const QString &stored) const
{
    if (isEmpty())
        return stored;
    QString out;
    out.reserve(length());
    qsizetype j = 0;
    for (const Position &p : m_positions) {
        if (p.kind == Kind::Literal) {
            // A stored text that carries the literals has them in place: step over them.
            if (j < stored.size() && stored[j] == p.literal)
                ++j;
            out += p.literal;
            continue;
        }
        if (j < stored.size()) {
            const QChar c = stored[j++];
            out += (c == QLatin1Char(' ') || c == m_blank) ? m_blank : c;
        } else {
            out += m_blank;
        }
    }
    return out;
}

bool EditMask::typedAt(const QString &shown, int pos) const
{
    if (pos >= shown.size())
        return false;
    const QChar c = shown[pos];
    return c != m_blank && c != QLatin1Char(' ');
}

QString EditMask::storedText(const QString &shown, bool withLiterals) const
{
    if (isEmpty())
        return shown;
    if (isBlank(shown))
        return QString();
    int lastTyped = -1;
    for (int i = 0; i < length(); ++i)
        if (m_positions[i].kind != Kind::Literal && typedAt(shown, i))
            lastTyped = i;
    QString out;
    for (int i = 0; i < length(); ++i) {
        const Position &p = m_positions[i];
        if (p.kind == Kind::Literal) {
            if (withLiterals && i < lastTyped)
                out += p.literal;
            continue;
        }
        if (!typedAt(shown, i))
            continue;
        QChar c = shown[i];
        if (p.charCase == Case::Upper)
            c = c.toUpper();
        else if (p.charCase == Case::Lower)
            c = c.toLower();
        out += c;
    }
    return out;
}

QString EditMask::formatText(const QString &stored) const
{
    if (isEmpty() || stored.trimmed().isEmpty())
        return stored;
    QString out = editText(stored);
    out.replace(m_blank, QLatin1Char(' '));
    return out;
}

bool EditMask::isComplete(const QString &shown) const
{
    for (int i = 0; i < length(); ++i) {
        const Position &p = m_positions[i];
        if (p.kind != Kind::Literal && p.required && !typedAt(shown, i))
            return false;
    }
    return true;
}

bool EditMask::isBlank(const QString &shown) const
{
    for (int i = 0; i < length(); ++i)
        if (m_positions[i].kind != Kind::Literal && typedAt(shown, i))
            return false;
    return true;
}

} // namespace zuzaz
