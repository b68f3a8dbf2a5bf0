#pragma once

#include "data/RegrasIRRF.h"
#include "payroll/RegrasINSS.h"
#include "platform/currency/Currency.h"

#include <QString>
#include <functional>
#include <optional>

// Net to gross: the value of one pay item for which the employee receives a wanted net
// in the month. The employee's other items stay as they are; the item's INSS and IRRF
// incidences decide what it adds to the two bases; the month's INSS and IRRF are
// recomputed on the whole bases and stored in cents, as the calculation stores them.
namespace zuzaz {

namespace db {
class Connection;
}

// The employee's month without the item, and the item's incidences.
struct MesSemItem {
    Currency outrosProventos;   // VALREM of his other items
    Currency outrosDescontos;   // VALDES of his other items, INSS (501) and IRRF (502) left out
    Currency baseINSS;          // INSS base of the other items
    Currency rendimentoIRRF;    // taxable income of the other items (before INSS and dependants)
    Currency deducaoDependentes;  // the header's VLDEPIR
    bool incideINSS = false;    // the item's catalogue INSS flag
    bool incideIRRF = false;    // the item's catalogue IR flag
    bool descontaIRRF = true;   // the employee's DESC_IR = "S"
};

// The month's taxes on the whole bases (the callers pass regraINSS / regraIRRF over the
// parameter row in force).
struct ImpostosMes {
    std::function<Currency(const Currency &base)> inss;
    std::function<Currency(const Currency &base, const Currency &rendimento)> irrf;
};

struct ResultadoLiquido {
    bool achou = false;
    Currency valorItem;   // the item's value (the gross to save)
    Currency liquido;     // the net the employee receives with it
    Currency inss, irrf;  // the month's taxes with it, in cents
    QString mensagem;     // why no value was found, in Portuguese
};

// The net of the month with the item at value x, to the cent.
ResultadoLiquido LiquidoComItem(const MesSemItem &mes, const ImpostosMes &impostos, const Currency &valorItem);

// The item value, a multiple of the step (default one cent), whose net is exactly the
// wanted one. A search over at most a few dozen values: it ends for every input.
// Refused with a message: a wanted net of 0 or less ("Informe o valor líquido
// desejado"), a step of 0 or less, a wanted net the other items already reach without
// the item, and a net no item value gives exactly (taxes jump past it).
ResultadoLiquido BuscaBruto(const MesSemItem &mes, const ImpostosMes &impostos, const Currency &liquidoDesejado,
                            const Currency &passo = Currency::fromRaw(100));

// The employee's month in the company, as it stands, without the items of the code
// (every kind), read from his header and items; the incidences from the company's
// catalogue row of the code. nullopt when he has no header of the month.
std::optional<MesSemItem> LeMesSemItem(db::Connection &c, int empresa, const QString &mesAno, int matFun,
                                       const QString &codigo);

// regraINSS and regraIRRF over the parameter row NUMERO and the employee's links of the
// month, as the monthly calculation applies them.
ImpostosMes ImpostosDoMes(db::Connection &c, int empresa, const QString &mesAno, int matFun, int tabelaParametros);

} // namespace zuzaz
