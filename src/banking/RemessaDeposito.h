#pragma once

#include "RemessaCNAB240.h"

namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

// The remittance of the bank-deposit list (TDMdados1.GravaArqBanco): the screens that
// pay outside the credit screen (terminations, the payroll advance) fill the list and
// hand it here. Bank "237" gets the reduced CNAB 240 form (company data only, the
// description in segment A); Caixa ("104" with PADRAO 0) its pair of files
// (RemessaCaixaPar: "CXA_Cadastro" / "CXA_Pagto" + description + batch, the
// description as the payments' reference, each list row's LINHA numbered); any other
// bank gets no file. The extra account credits (CRED_CONTA) go with the salary credit
// only, never with these files, so they are not paid twice. Every row of the list that
// its filter lets through is written, in its order, with the address of the company's
// employee; the file is written whole or not at all, and a refusal lists every faulty
// row. No database row is written.


// lote and descricao (16 characters: "Rescisões       ", "Adiant  - " + month) also
// name the file: folder + "/" + trimmed description + trimmed batch + ".TXT". Tells the
// clerk the result; returns the path written (empty when nothing was written).
QString GravaArqBanco(db::Connection &con, int empresa, ClientDataSet &listaDepositos, const QString &lote,
                      const QString &descricao, const QString &banco, const QString &pasta, const QDate &dataCredito,
                      RemessaCNAB240::Relogio relogio = {});

} // namespace zuzaz
