#pragma once

#include "RemessaCNAB240.h"

namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

// The inputs of a CNAB 240 remittance as the credit screen holds them: the company row,
// the bank row, the debit account at its list's cursor (none or an empty list: the
// company's own account), the rows of the bank-deposit list that its filter lets through
// in its current order, and each person's address read from the company's employees.
// The deposit list is left on the row it was on.
DadosRemessaCNAB240 MontaDadosRemessa(db::Connection &con, int empresa, ClientDataSet &empresaCds,
                                      ClientDataSet &bancoCds, ClientDataSet *contasDebito,
                                      ClientDataSet &listaDepositos, const QString &banco,
                                      const QString &nomeBanco, const QDate &dataCredito, bool clienteHSBC);

} // namespace zuzaz
