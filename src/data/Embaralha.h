#pragma once

#include <QString>

// The reversible scrambling of user passwords before they are stored in or
// compared with USUARIOS.SENHA.
namespace zuzaz {

// The scrambling key: one Windows-1252 character (byte 0x80, "€"). Every
// installation that shares a database must use this same key. With it every
// printable ASCII character scrambles to a character of the upper half of
// Windows-1252 and back, never to a blank, so the CHAR(10) column's padding can be
// told apart from the password.
inline constexpr unsigned char ChaveEmbaralha = 0x80;

// Scrambles or unscrambles (the same operation does both): each character's
// Windows-1252 byte combined by exclusive-or with the key. The result has the
// text's length; a character equal to the key gives the zero character. A
// character with no Windows-1252 byte (which the database could not hold either)
// is left as it is, so Embaralha(Embaralha(x)) == x for every text.
QString Embaralha(const QString &texto);

// True when the typed password is the stored one: Embaralha(typed) compared with
// the stored value without the blanks that pad the fixed-width column; blanks
// typed around the password do not count.
bool SenhaConfere(const QString &senhaDigitada, const QString &senhaGravada);

} // namespace zuzaz
