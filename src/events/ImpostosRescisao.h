#pragma once

#include "data/RegrasIRRF.h"
#include "payroll/RegrasINSS.h"
#include "payroll/Vinculos.h"
#include "platform/currency/Currency.h"

#include <QDate>

// The contribution and the income tax of a termination: the payroll's own rules
// (regraINSS, regraIRRF) on the company's statutory parameter row.
namespace zuzaz {

namespace db {
class Connection;
}

struct ParametrosRescisao {
    TabelaINSS inss;
    TabelaIRRF irrf;
    Currency menorFx, maiorFx, maiorSf, menorSf;  // family-allowance bands and amounts
    Currency dedDep;                              // income-tax deduction per dependant
};

// The session's parameter row (TABPARAMETROS of NumTabParametros); missing: all zero.
ParametrosRescisao LeParametrosRescisao(db::Connection &conexao);

// The employee's INSS on a base, with his links of the month (first day given). The
// person's other links in this database (their documents of the period, InssDoVinculo)
// before his (SEQCPF seqCpf) in his order come first: InssDoDocumento. A contribution the
// rule leaves out (withheld elsewhere without validity) throws RecusaRescisao with the
// rule's message.
Currency InssRescisao(db::Connection &conexao, const ParametrosRescisao &par, int matFun, int empresa,
                      const QDate &mes, const Currency &base, const std::vector<InssDoVinculo> &vinculos = {},
                      int seqCpf = 1);

// The IRRF on a base already less the deductions; rendimento is the taxable income the
// base came from.
Currency IrrfRescisao(const ParametrosRescisao &par, const Currency &base, const Currency &rendimento);
// The termination's 13th-salary share as a 13th document of the person (DocumentoVinculo
// of kind TributacaoIRRF::Decimo, after every 13th of his other links worked out so far):
// its INSS base (BINSSDEC), its taxable income (BIRDECIMO) and the dependants' deduction.
DocumentoVinculo DecimoDaRescisao(int seqCpf, int empresa, int matFun, const QString &raizCnpj,
                                  const Currency &baseInss, const Currency &rendimento, const Currency &dependentes);
// The INSS of that share (item 536): on the person's 13ths of the year together up to the
// ceiling (DecimosDosVinculos, every company), less what the earlier ones withheld. A
// contribution the rule leaves out throws RecusaRescisao with the rule's message.
Currency InssDecimoRescisao(db::Connection &conexao, const ParametrosRescisao &par, const QDate &mes,
                            const DocumentoVinculo &decimo, const std::vector<DocumentoVinculo> &outros);
// Its income tax (item 545), taxed as the same 13th in December (regraIRRFDecimo), on the
// 13ths of one paying source (CNPJ root) together less what the earlier ones withheld; the
// share's INSS as it was written (decimo.inssAssentado).
Currency IrrfDecimoRescisao(const ParametrosRescisao &par, const DocumentoVinculo &decimo,
                            const std::vector<DocumentoVinculo> &outros);

} // namespace zuzaz
