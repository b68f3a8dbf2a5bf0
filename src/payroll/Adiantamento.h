#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <vector>

// The salary advance of the processing month: one hand item "141" per listed employee
// of the session's company (the calculation later turns it into the deduction "537"),
// and the bank-deposit list its bank file is written from.
namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

enum class BaseAdiantamento { SalarioBase, SalarioMaisFixos };  // "Apenas Sal Base", "Salário + Fixos"
enum class ModoAdiantamento { Dias, Percentual };               // "Dias", "Percentual"

// The advance of one header: SALMES / 30 x N or N x SALMES / 100; on "Salário + Fixos"
// the header's BRUTO less SALFAM in place of SALMES. Rounded once to the fourth decimal
// (the item is stored in cents).
Currency ValorAdiantamento(BaseAdiantamento base, ModoAdiantamento modo, int n, const Currency &salMes,
                           const Currency &bruto, const Currency &salFam);

// The company's "141" items of the month joined to the employee's bank account (the
// advance list): MATFUN, NOME, CPF, BCOSAL, AGESAL, DVAGESAL, CTASAL, DIGCTA, TIPOCTADEP,
// VALOR, QUANT, STATUS; parameters :wmes and :wemp.
extern const QString SqlAdiantamentos;

// Whether the company already has advances in the month.
bool ExisteAdiantamento(db::Connection &c, int empresa, const QString &mesAno);

// "Já existe(m) calculos liberado impossivel gerar adiantamento" when a header of the
// company and month is released, otherwise empty.
QString RecusaAdiantamento(db::Connection &c, int empresa, const QString &mesAno);

struct ResultadoAdiantamento {
    QString recusa;  // nothing written when set
    int gravados = 0;
};

// In one transaction: the released check, the removal of the company's "141" items of
// the month and one item "141" (TIPO 1, QUANT N, the header's CODSET) for each listed
// employee with a header of the month; a value of 0,00 writes nothing. A refusal leaves
// the earlier advances as they were.
ResultadoAdiantamento GeraAdiantamento(db::Connection &c, int empresa, const QString &mesAno,
                                       const std::vector<int> &funcionarios, BaseAdiantamento base,
                                       ModoAdiantamento modo, int n);

// Removes the company's advances of the month (none of another company).
int ApagaAdiantamento(db::Connection &c, int empresa, const QString &mesAno);

// Fills the bank-deposit list (emptied first) with the company's advances of the month:
// the account of each employee, LIQUIDO the advance, IMPRIM "S". Returns the rows.
int PreencheDepositosAdiantamento(db::Connection &c, int empresa, const QString &mesAno, ClientDataSet &lista);

// "Adiant. no Mês de..: " + month + "/" + year, the bank list's title.
QString TituloListaAdiantamento(const QString &mesAno);

} // namespace zuzaz
