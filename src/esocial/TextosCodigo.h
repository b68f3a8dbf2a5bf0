#pragma once

#include "platform/dataset/Field.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace zuzaz {

// A field's display text for its stored codes (code, text); any other value shows as
// empty text. The stored value is never changed.
inline std::function<QString(const Field &)> textosDoCodigo(QList<QPair<QString, QString>> pares)
{
    return [pares](const Field &f) {
        const QString v = f.asString();
        for (const auto &p : pares)
            if (p.first == v)
                return p.second;
        return QString();
    };
}

} // namespace zuzaz
