#pragma once

#include <QDate>
#include <QString>

// Month and weekday names and the small date counts the screens and reports use.
namespace zuzaz {

// Number of days of the date's month (28 to 31); 0 for a null or invalid date.
int DiasNoMes(const QDate &data);

// Kinds of DiferencaDatas.
enum TipoDiferencaDatas { DiferencaAnos = 2 };

// Kind 2: completed years from the earlier to the later date (the age on a date):
// the difference of the years, less one when the later date's month and day come
// before the earlier date's. Other kinds, and invalid dates, give 0.
int DiferencaDatas(int tipo, const QDate &dataInicial, const QDate &dataFinal);

// "Janeiro" ... "Dezembro" for 0 to 11, "Dec. Parc II" for 12 and "Dec. Parc I"
// for 13 (the two 13th-salary instalments); empty for other indexes. Callers pass
// the month number minus one.
QString NomeMes(int indice);

// A month key "MMYYYY" as the clerk reads it: "12/2026"; the 13th-salary runs
// "142026" and "132026" as "13º - 1ª parcela/2026" and "13º - 2ª parcela/2026".
// Anything else comes back as it is.
QString CompetenciaLegivel(const QString &mesAno);

// "Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"; empty for
// an invalid date.
QString NomeDiaSemana(const QDate &data);

} // namespace zuzaz
