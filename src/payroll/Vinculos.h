#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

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

// The month's header of another link of the person (the same CPF, every company of the
// database), as the shared INSS and the income tax of his links need it.
struct VinculoDoMes {
    int matFun = 0, empresa = 0;
    int seqCpf = 1;          // SEQCPF of the employee row: the link's place in the person's order
    QString nome;
    QString raizCnpj;        // the company's CNPJ root (8 digits): one legal entity
    bool calculado = false;  // released (STATUS above 0), or holding items of a calculation (TIPO 0)
    Currency basInss, basIrrf, inss, irrf;
    Currency rendIrrf;       // the taxable income its IRRF base was taken from, never below the base
    Currency vlDepIr;        // its dependants' deduction (VLDEPIR)
    Currency basIrrfSemDependentes;  // its IRRF base before that deduction, never below zero
    int status = 0;          // 0 calculating, 1 complementary, 2 released, 3 waiting for payment
    QString basesVinculos;   // the sums of the links its taxes were worked out on (ColunaBasesVinculos)
};
// Every other header of the month whose employee has the CPF (not matFun of empresa), in
// order of company and code. Empty for an empty CPF.
std::vector<VinculoDoMes> OutrosVinculosDoMes(db::Connection &c, const QString &cpf, const QString &mesAno, int matFun,
                                              int empresa);
// The IRRF base of a month's header before its dependants' deduction (never below zero):
// what the header's BASIRRF holds before VLDEPIR is taken from it.
Currency BaseIrrfSemDependentes(db::Connection &c, int matFun, int empresa, const QString &mesAno);

// The header column that marks a month's header whose INSS and IRRF wait for another link
// of the person: "S" when its calculation found another link not calculated yet (neither
// tax written), or when another link calculated after it found it without its share. The
// release refuses such a header; its next calculation with every link present clears it.
inline constexpr char ColunaImpostosPendentes[] = "IMPOSTOS_PENDENTES";
// Sets (pendentes) or clears the mark on the header (matFun, empresa, mesAno); held with
// the caller's writes when it holds them.
void MarcaImpostosPendentes(db::Connection &c, int matFun, int empresa, const QString &mesAno, bool pendentes);

// The header column that holds the sums of the person's links its INSS and IRRF shares
// were worked out on (BasesDosVinculos); empty for a link alone.
inline constexpr char ColunaBasesVinculos[] = "BASES_VINCULOS";
// The sums of every link of the person in the month, this one included, as one text:
// the same for every link whose shares are up to date, whichever was calculated last.
QString BasesDosVinculos(const Currency &somaBasInss, const Currency &somaRendIrrf, const Currency &somaDepIr);
// Writes the sums on the header (matFun, empresa, mesAno); held with the caller's writes.
void GravaBasesVinculos(db::Connection &c, int matFun, int empresa, const QString &mesAno, const QString &bases);

// The root of a company's CNPJ, its first 8 digits (the legal entity, Lei 7.713/1988 art. 7º
// §1º: one paying source whatever its branch); empty when the company has no CNPJ.
QString RaizCnpj(const QString &cnpj);
QString RaizCnpjEmpresa(db::Connection &c, int empresa);

// One link's share of an amount the person's links bear together: total (rounded to the
// cent, half away from zero, as the items are kept) x its weight / the sum of the
// weights, each share in cents; the last link in the list takes what the others leave,
// so the shares add up to the total whichever link is calculated first. Every link
// computes the same list (weights in order of company and code), so each finds its own
// share. Weights of 0 or less count as 0; all of them 0 give the whole total to none (0).
Currency ParteDoVinculo(const Currency &total, const std::vector<Currency> &pesos, std::size_t indice);

// One link of the person as his INSS in a period sees it: its place in his order (SEQCPF,
// company, code) and its documents of the period together (the payroll header, the
// vacation receipts and the terminations of a month; the 13th's run and the 13th shares of
// the terminations of a year).
struct InssDoVinculo {
    int seqCpf = 1, empresa = 0, matFun = 0;
    QString nome;
    Currency base, retido;        // the INSS bases of its documents and the INSS they withheld
    bool calculado = false;       // some document of it is calculated
    bool cabecalhoAberto = false; // its header of the period is calculated and not released
};
// The person's other links (the same CPF, every company of the database but matFun of
// empresa) with a document of the month mesAno ("MMYYYY"): a calculated payroll header
// (which carries the vacation receipt it pays), else the receipts with a period in the
// month; and the terminations of the month. In the person's order.
std::vector<InssDoVinculo> InssDosVinculosNoMes(db::Connection &c, const QString &cpf, const QString &mesAno,
                                                int matFun, int empresa);
// The same for the 13th salary of a year: the second instalment's run headers ("13" +
// year) and the 13th shares of the terminations whose exit falls in the year.
std::vector<InssDoVinculo> InssDecimoDosVinculos(db::Connection &c, const QString &cpf, int ano, int matFun,
                                                 int empresa);
// What the links before (seqCpf, empresa, matFun) in the person's order bear: their bases
// and what they withheld.
struct InssAntes {
    Currency base, retido;
};
InssAntes InssAntesDoVinculo(const std::vector<InssDoVinculo> &vinculos, int seqCpf, int empresa, int matFun);
// The links after (seqCpf, empresa, matFun) whose header of the period is calculated and
// not released: their share rested on the figures of this one before its new document.
// Their headers (of mesAno) are marked (ColunaImpostosPendentes) to be calculated again;
// returns their names ("code - name (empresa n)").
QStringList MarcaVinculosPosteriores(db::Connection &c, const std::vector<InssDoVinculo> &vinculos,
                                     const QString &mesAno, int seqCpf, int empresa, int matFun);

// The part of a tax the person's links (or documents) bear in their order that falls on
// one of them: the tax on the sum up to it (the first alone, from the bottom band) less
// what the earlier ones withheld, never below zero.
Currency ParteOrdenada(const Currency &impostoDaSoma, const Currency &retidoAntes);

} // namespace zuzaz
