#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The extra account credits (CRED_CONTA) a salary-credit file of a bank carries after
// the payroll's rows: the company's rows of that bank marked to credit (DEP 0), in
// the order they were registered.
struct CreditoExtra {
    int codigo = 0;      // CRED_CONTA.CODIGO
    int codigoCaixa = 0; // CODIGOCXA
    QString nome, agencia, tipo, conta, contaDig, mesAno;
    Currency valor;
};

struct CreditosExtras {
    std::vector<CreditoExtra> creditos;
    QStringList deixados;  // "NAME - why": already credited by another batch of the month, no bank
};

// The bank code read as a number ("0237" and "237" are one bank); "" when not a number.
QString BancoNormalizado(const QString &codigo);

// The rows of the company for the bank's file of the payroll month and batch. A row
// already carried by another batch's file of the same month is left out and listed
// (it was credited then); a row with no bank is listed (no file carries it).
CreditosExtras LeCreditosExtras(db::Connection &con, int empresa, const QString &banco, const QString &mesAno,
                                int lote);

// Records the rows carried by the file of the month and batch (inside the file's
// transaction).
void MarcaCreditosExtrasEnviados(db::Connection &con, const std::vector<CreditoExtra> &creditos,
                                 const QString &mesAno, int lote);

} // namespace zuzaz
