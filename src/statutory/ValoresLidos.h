#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <QVariant>

// A column of a row read from the database, as the statutory returns use it.
namespace zuzaz::lido {

// Text without the blanks around it; "" for NULL.
inline QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// An amount; 0 for NULL.
inline Currency valor(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

} // namespace zuzaz::lido
