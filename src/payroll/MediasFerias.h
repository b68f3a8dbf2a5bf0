#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

// The average of a variable pay item over the released months of a period (vacations,
// 13th salary, terminations).
namespace zuzaz {

class TDMDados;
namespace db { class Connection; }

// What the released items of one code add up to in a period.
struct ItemApurado {
    int meses = 0;        // WMES: item rows of the period (13th-salary months left out)
    Currency quantidade;  // QTD: sum of the quantities
    Currency valor;       // VALOR: sum of the values
    QString ferias;       // FERIAS flag of the code in the catalogue
};

// The released items (RDEGERAL) of an employee of a company and one code whose DATINI
// lies between the dates, months "13" and "14" left out, with the catalogue's FERIAS
// flag of the code; nullopt when there is none.
std::optional<ItemApurado> ApuraItemPeriodo(db::Connection &conexao, int matFun, int empresa, const QString &codigo,
                                            const QDate &inicio, const QDate &fim);

// The average from what was found:
//  - nothing found, or found in fewer rows than mediaMeses (EMPRESA.MEDIA_MESES): 0;
//  - FERIAS "M": 0; any other flag: valor / quantidade (0 for no quantity);
//  - FERIAS "S" and code "110" or "125": quantidade / 12 x the hour with the premium
//    (hora + hora x percentage / 100; EXTR110 or EXTR125), rounded once.
// Every quotient and product is rounded to four decimals, ties to even.
Currency ValorMedia(const QString &codigo, const std::optional<ItemApurado> &item, int mediaMeses,
                    const Currency &hora, const Currency &extr110, const Currency &extr125);

// The average of an employee's item over the released months between the dates, in the
// session's company. For a code whose FERIAS flag is "S" his fixed items are refreshed
// for 30 days first (SalarioNivelFixos: DMDados.CDS_Funcionarios must be on the
// employee) and the hour is salario / JORNADA, or (salario + his earning fixed items
// with fewer applications than occurrences) / JORNADA when incluiFixos is "S"; a
// JORNADA not above 0 gives an hour of 0.
Currency MediasFerias(TDMDados &dados, int matFun, const QString &codigo, const QString &incluiFixos,
                      const QDate &inicio, const QDate &fim, const Currency &salario);

} // namespace zuzaz
