#pragma once

#include <QString>

namespace zuzaz {

class ClientDataSet;

// The credit screen's "&Imprimir": which of the batch's rows the deposit list takes and
// with which amounts, and the titles of the two printouts.

struct EscolhaImpressaoCredito {
    bool aPagar = false;        // "Filtro" "A Pagar": the rows marked to credit (IMPRIM "0")
    bool complementar = false;  // "Zuzaz" "Complementar": BRUTOCOMP and LIQUIDOCOMP
    // "Alfa Setor" with "Selecionar Banco ?" ticked: the bank's rows alone (and, with
    // "A Pagar", those not yet paid, STATUS below 9); empty: every bank.
    QString banco;
};

// Empties the deposit list (the fields of TDMRelat.CDS_ArqBco) and fills it from the
// screen's payroll rows (net above zero): account, code, name, CPF, sector (CODSET),
// account type, the gross (BRUTO, or BRUTOCOMP) and the net (LIQUIDO − LIQUIDOCOMP,
// or LIQUIDOCOMP). The payroll rows keep their filter and return to their first row.
// Returns the rows listed.
int PreencheListaImpressaoCredito(ClientDataSet &folha, ClientDataSet &lista, const EscolhaImpressaoCredito &e);

// "RELAÇÃO BANCÁRIA ZUZAZ DO MES : " (or "RELAÇÃO BANCÁRIA COMPLEMENTAR ZUZAZ DO MES : ")
// + month name + "/" + year + " Remerssa - " + the batch's remittance.
QString TituloRelacaoBancaria(bool complementar, const QString &mesAno, const QString &remessa);
// "Relação Bancária por setor para crédito em conta", with " - " + code + "-" + name of
// the bank when one was chosen.
QString TituloRelacaoPorSetor(const QString &banco, const QString &nomeBanco);

} // namespace zuzaz
