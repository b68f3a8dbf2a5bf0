#pragma once

#include <QByteArray>
#include <QString>

namespace zuzaz::cp850 {

// IBM code page 850 ("DOS Latin 1"), the code page of the DOS programs' files:
// 0x80-0xFF hold the accented letters ("Ç", "ã", "õ", "Á" ...), signs and the
// box-drawing characters. Every byte has a character.
QString decode(const QByteArray &bytes);

// True for the characters only a screen drawing uses (box-drawing, blocks, shades):
// in a name or a code they tell that the bytes came from another code page.
bool isDrawing(QChar c);

} // namespace zuzaz::cp850
