#pragma once

#include <QByteArray>
#include <QString>

namespace zuzaz::cp1252 {

// Windows-1252 ("Windows Western"): 0x80-0x9F hold "€", "‚", "ƒ", "„", "…", "†", "‡",
// "ˆ", "‰", "Š", "‹", "Œ", "Ž", "‘", "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›",
// "œ", "ž", "Ÿ"; the five bytes Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) decode to the C1 control of the same number, as Windows itself does.
QString decode(const QByteArray &bytes);

// Characters with no Windows-1252 byte become "?"; *lossless tells whether any did.
QByteArray encode(const QString &text, bool *lossless = nullptr);

// True when every character of the text has a Windows-1252 byte.
bool canEncode(const QString &text);

// The first character of the text with no Windows-1252 byte (both halves of a surrogate
// pair); empty when there is none. What a refusal names.
QString firstUnencodable(const QString &text);

} // namespace zuzaz::cp1252
