/*
 * Derives a field's money value from the source's own value().
 */
#include "ReportSource.h"

namespace zuzaz::report {

std::optional<Currency> ReportSource::currencyValue(const QString &field) const
{
    return Currency::fromVariant(value(field));
}

} // namespace zuzaz::report
