#pragma once

#include "platform/currency/Currency.h"

#include <QString>

// The employment links of one person (the same CPF) in a month: the sums of the month's
// payroll headers of that CPF over every company of the database, kept in VINCULOS for
// the income-tax and contribution screens.
namespace zuzaz {

namespace db {
class Connection;
}

struct BasesVinculos {
    int headers = 0;  // WTOT: the month's headers of the CPF
    Currency basInss, basIrrf, inss, irrf;
};

// The sums of the month's headers (FOLMES of mesAno) whose employee has the CPF.
BasesVinculos SomaVinculos(db::Connection &c, const QString &cpf, const QString &mesAno);

// Records the sums of a person with more than one header in the month: the CPF's
// VINCULOS row of the month (DATAINI and DATAFIN the first and last day) is updated, or
// one is added, with the sums and the CNPJ of the company. Nothing for a single header
// or an empty CPF. Returns the sums.
BasesVinculos VerVinculo(db::Connection &c, const QString &cpf, const QString &mesAno, int empresa);

// The first calculated header (STATUS above 0) of the month of another link of the same
// person: another employee row with the CPF, or the same code in another company. Zeros
// when there is none or the CPF is empty.
struct OutroVinculo {
    Currency inss, irrf, basirrf;
    Currency rendirrf;  // the taxable income its IRRF base was taken from, never below the base
};
OutroVinculo OutroVinculoMes(db::Connection &c, const QString &cpf, const QString &mesAno, int matFun, int empresa);

} // namespace zuzaz
