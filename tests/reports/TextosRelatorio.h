#pragma once

// The texts a prepared report printed for one element, in reading order.
#include "platform/report/PreparedReport.h"

namespace zuzaz::test {

inline QStringList textosDoElemento(const report::PreparedReport &p, const char *elemento)
{
    QStringList r;
    for (const report::TextEntry &t : p.textModel())
        if (t.element == QString::fromLatin1(elemento))
            r << t.text;
    return r;
}

} // namespace zuzaz::test
