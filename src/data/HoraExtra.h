#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <functional>
#include <optional>

// Overtime: hours typed in hours and minutes, the value of an hour on a salary and the
// premium of the company's overtime percentage. TDMdados1::ValorHoraExtra is defined
// with these rules.
namespace zuzaz {

// The minutes of an entry in hours and minutes (h,mm): the two digits after the comma
// (10,30 -> 30; 10,3 is 10,30). Always 0 to 99.
int minutosDaEntrada(const Currency &horas);

// The entry h,mm as decimal hours: with minutes above 0, the whole hours plus the
// fraction of an hour of those minutes as fatorMinutos gives it (TAB_MINUTOS.FATOR);
// minutes the table lacks (60 or more) count as minutes / 60. With no minutes the
// entry is already a number of hours and is returned as it is.
Currency horasDecimais(const Currency &horas, const std::function<std::optional<Currency>(int)> &fatorMinutos);

// The hour of a salary: salario / jornada rounded to four decimals (ties to even);
// 0 when jornada is not above 0.
Currency valorHora(const Currency &salario, int jornada);
// The hour with the overtime premium: hora + hora x percentual / 100 (the premium
// rounded to four decimals).
Currency horaComAdicional(const Currency &hora, const Currency &percentual);

// The value of overtime of pay item "110": the hour of the salary with the premium
// EXTR110, times the decimal hours (rounded to four decimals); 0 for any other code and
// for a jornada not above 0.
Currency valorHoraExtra(const QString &codigo, const Currency &horasDecimais, const Currency &salario, int jornada,
                        const Currency &extr110);

} // namespace zuzaz
