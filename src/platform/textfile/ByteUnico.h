#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>

namespace zuzaz::byteunico {

// The character of each of the 256 bytes of a one-byte code page.
using Tabela = std::array<char16_t, 256>;

// The table of a code page that keeps ASCII (and, past its own characters, Latin-1):
// the bytes from 0x80 on take the characters of `alta` in order, the others their own
// number.
template <std::size_t N>
constexpr Tabela tabela(const std::array<char16_t, N> &alta)
{
    static_assert(N <= 128);
    Tabela t{};
    for (std::size_t b = 0; b < 256; ++b)
        t[b] = (b >= 0x80 && b < 0x80 + N) ? alta[b - 0x80] : char16_t(b);
    return t;
}

// Every byte through the table, one character each.
QString decode(const QByteArray &bytes, const Tabela &tabela);

} // namespace zuzaz::byteunico
