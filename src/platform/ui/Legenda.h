#pragma once

#include <QString>

namespace zuzaz {

// A caption as a message quotes it: without the "&" that marks its shortcut letter ("&&"
// stands for one "&"). A message box or a label shows its text as written, so a message that
// sends the clerk to a button ("&Alterar") names it as he reads it ("Alterar").
QString semAtalho(const QString &legenda);

} // namespace zuzaz
