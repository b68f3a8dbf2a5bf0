#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace zuzaz {

// Dates and times in the Brazilian text forms the system uses everywhere.
namespace brdate {

// "dd/mm/yyyy"; an empty string for a null date.
QString format(const QDate &date);
// Strict "dd/mm/yyyy" (also "d/m/yyyy"); nullopt for "31/02/2026", blanks or other text.
std::optional<QDate> parse(const QString &text);
// "hh:mm" or "hh:mm:ss".
std::optional<QTime> parseTime(const QString &text);
QString formatTime(const QTime &time, bool withSeconds = false);

// Processing month "MMYYYY".
QString mesAno(int month, int year);
std::optional<QDate> firstDayOfMesAno(const QString &mesAno);

} // namespace brdate
} // namespace zuzaz
