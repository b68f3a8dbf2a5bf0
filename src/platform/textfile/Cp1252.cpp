#include "Cp1252.h"

#include "ByteUnico.h"

#include <array>

namespace zuzaz::cp1252 {

namespace {

// Code points of bytes 0x80..0x9F.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int byteFor(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (High[i] == u)
            return 0x80 + i;
    return -1;
}

constexpr byteunico::Tabela Todos = byteunico::tabela(High);

} // namespace

QString decode(const QByteArray &bytes) { return byteunico::decode(bytes, Todos); }

QByteArray encode(const QString &text, bool *lossless)
{
    // one byte a character: written in place (whole files pass through here)
    QByteArray out(text.size(), Qt::Uninitialized);
    char *p = out.data();
    bool ok = true;
    for (QChar ch : text) {
        int b = byteFor(ch.unicode());
        if (b < 0) {
            ok = false;
            b = '?';
        }
        *p++ = static_cast<char>(b);
    }
    if (lossless)
        *lossless = ok;
    return out;
}

bool canEncode(const QString &text)
{
    for (QChar ch : text)
        if (byteFor(ch.unicode()) < 0)
            return false;
    return true;
}

QString firstUnencodable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (byteFor(text[i].unicode()) < 0)
            return text.mid(i, text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
    return QString();
}

} // namespace zuzaz::cp1252
