#pragma once

#include <QDate>
#include <QString>

namespace zuzaz {

// A date as the vacation forms print it: "dd/MM/yyyy", blank when there is none.
inline QString dataBr(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace zuzaz
