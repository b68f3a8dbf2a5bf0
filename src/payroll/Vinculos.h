#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// The employment links of one person (the same CPF) in a month: the sums of the month's
// payroll headers of that CPF over every company of the database, kept in VINCULOS for
// the income-tax and contribution screens.
namespace zuzaz {

namespace db {
class Connection;
}
struct TabelaINSS;
struct TabelaIRRF;
struct FuncionarioINSS;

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

// The vacation paid ahead that a month's header carries: its items of kind 1 (RDEMES
// TIPORDE 1), which the calculation brings from the receipt of the month (its earnings as
// item 133, its INSS as item 501 and its income tax as item 502). Its income tax was
// withheld by the receipt on the vacation alone (RIR/2018 art. 682): the header's income
// tax is taken on the rest.
struct FeriasNoCabecalho {
    Currency baseInss;        // its INSS base
    Currency rendimentoIrrf;  // its taxable income (as FOLHA_RENDIMENTO_IRRF reads the header)
    Currency baseIrrf;        // its IRRF base before its INSS and the dependants' deduction
    Currency inss, irrf;      // what the receipt withheld (items 501 and 502 of kind 1)
    bool vazia() const;
};
// The vacation part of the header (matFun, empresa, mesAno).
FeriasNoCabecalho FeriasDoCabecalho(db::Connection &c, int matFun, int empresa, const QString &mesAno);

// The month's header of another link of the person (the same CPF, every company of the
// database), as the shared INSS and the income tax of his links need it.
struct VinculoDoMes {
    int matFun = 0, empresa = 0;
    QString nome;
    QString raizCnpj;        // the company's CNPJ root (8 digits): one legal entity
    bool calculado = false;  // released (STATUS above 0), or holding items of a calculation (TIPO 0)
    Currency basInss, basIrrf, inss, irrf;
    Currency rendIrrf;       // the taxable income its IRRF base was taken from, never below the base
    Currency vlDepIr;        // its dependants' deduction (VLDEPIR)
    Currency basIrrfSemDependentes;  // its IRRF base before that deduction, never below zero
    int status = 0;          // 0 calculating, 1 complementary, 2 released, 3 waiting for payment
    QString basesVinculos;   // the sums of the links its taxes were worked out on (ColunaBasesVinculos)
    bool impostosPendentes = false;  // its taxes wait to be worked out again (ColunaImpostosPendentes)
    int seqCpf = 1;          // FUNCIONARIOS.SEQCPF: its place among the person's links
    Currency liquido;        // its net as calculated
    Currency inssMes, irrfMes;  // the INSS and IRRF its month's calculation withheld (items 501
                                // and 502 of kind 0 made by the calculation); the rest of its
                                // INSS and IRRF was withheld ahead (a vacation receipt's items)
    FeriasNoCabecalho ferias;   // the vacation it carries (its figures are within the above)
};
// Every other header of the month whose employee has the CPF (not matFun of empresa), in
// order of company and code. Empty for an empty CPF.
std::vector<VinculoDoMes> OutrosVinculosDoMes(db::Connection &c, const QString &cpf, const QString &mesAno, int matFun,
                                              int empresa);
// The IRRF base of a month's header before its dependants' deduction (never below zero):
// what the header's BASIRRF holds before VLDEPIR is taken from it.
Currency BaseIrrfSemDependentes(db::Connection &c, int matFun, int empresa, const QString &mesAno);

// The header column that marks a month's header whose INSS and IRRF wait for another link
// of the person: "S" when its calculation found an earlier link (DivideImpostosVinculos'
// order) not calculated yet (neither tax written), or when an earlier link calculated
// again after it changed the sums its shares rest on. The release refuses such a header;
// its next calculation with every earlier link present clears it. A later link never
// marks an earlier one.
inline constexpr char ColunaImpostosPendentes[] = "IMPOSTOS_PENDENTES";
// Sets (pendentes) or clears the mark on the header (matFun, empresa, mesAno); held with
// the caller's writes when it holds them.
void MarcaImpostosPendentes(db::Connection &c, int matFun, int empresa, const QString &mesAno, bool pendentes);

// The header column that holds the sums of the person's links its INSS and IRRF shares
// were worked out on (ParteDoDocumento::bases); empty for a link alone.
inline constexpr char ColunaBasesVinculos[] = "BASES_VINCULOS";
// Writes the sums on the header (matFun, empresa, mesAno); held with the caller's writes.
void GravaBasesVinculos(db::Connection &c, int matFun, int empresa, const QString &mesAno, const QString &bases);

// The root of a company's CNPJ, its first 8 digits (the legal entity, Lei 7.713/1988 art. 7º
// §1º: one paying source whatever its branch); empty when the company has no CNPJ.
QString RaizCnpj(const QString &cnpj);
QString RaizCnpjEmpresa(db::Connection &c, int empresa);

// ---------------------------------------------------------------------------------------
// The INSS and IRRF of a person paid by several documents of one period: one rule for
// every road that pays him (the month's payroll of each link, a vacation receipt, a
// termination, the 13th salary).
//
// The law:
//  - INSS: the employee contributes on the remuneration received from one or more
//    employers together, up to the ceiling, which is the person's (Lei 8.212/1991 art. 20
//    and art. 28 I and §5º; EC 103/2019 art. 28; the ceiling and bands of the year by the
//    ministerial ordinance, 2026: 1.621,00 7,5 % / 2.902,84 9 % / 4.354,27 12 % /
//    8.475,55 14 %, contribution at most 988,09). The 13th salary contributes apart from
//    the month (art. 28 §7º): its documents are given to the rule on their own.
//  - Several employers (eSocial S-1.3, S-1200 infoMV, indMV): each later payer withholds
//    the contribution on the sum of what the person received so far less what the
//    earlier payers withheld; the first withholds on its own pay from the bottom band.
//  - IRRF: one paying source is one legal entity, its branches included (Lei 7.713/1988
//    art. 7º §1º; RIR/2018, Decreto 9.580/2018, withholding on wages): the incomes one CNPJ
//    root pays the person in the period are taxed together; another root taxes its own.
//    The 13th is taxed apart from the month (Lei 7.713/1988 art. 26)
//    and so is the vacation (RIR/2018 art. 682): documents are summed only with those of
//    the same kind of taxation. The person's dependants are deducted once (Lei 9.250/1995
//    art. 4º III).
//
// The rule, over the documents in order (SEQCPF, then company, then employee code, then
// `ordem` among one link's documents):
//  - document k bears INSS(sum of the INSS bases of documents 1..k) - what documents
//    1..k-1 bear, over every document given (every company: the ceiling is the person's);
//  - document k bears IRRF(sum of its group's IRRF figures 1..k) - what the group's
//    earlier documents bear, its group being the documents of its CNPJ root and kind of
//    taxation; the IRRF base of a sum is the sum of the bases before INSS, less the INSS
//    those documents bear, less the largest dependants' deduction among them;
//  - so the first document is worked out alone and never waits for a later one, a later
//    one never changes an earlier one, and every total is the tax of the sum;
//  - what a document already withheld (a vacation receipt paid ahead) counts in what it
//    bears: it withholds now its share less that; when that is negative, the excess is
//    given back now (a refund), never lost;
//  - no document withholds now more than its net can bear: the part it cannot bear is
//    borne by the next document (the last one leaves it not withheld, in the sums);
//  - a document whose figures are not known yet (a link not calculated) makes itself
//    and every later document wait: nothing is worked out for them;
//  - a document whose taxes are settled (inssAssentado, irrfAssentado) bears them as
//    they stand: "what the earlier documents withhold" is then what they withheld.
// Taxes of a sum are rounded to the cent (half away from zero, as items are kept), so
// every share is in cents.
// ---------------------------------------------------------------------------------------

// How a document's income is taxed for the IRRF: documents of one kind are summed.
enum class TributacaoIRRF { Mensal, Ferias, Decimo };

// One document paying the person: what the rule needs of it.
struct DocumentoVinculo {
    // its place: FUNCIONARIOS.SEQCPF of the link, the company, the employee code, then
    // `ordem` among the documents of one link (OrdemFerias, OrdemMes)
    int seqCpf = 1;
    int empresa = 0;
    int matFun = 0;
    int ordem = 0;
    // Comes before the place above: a document settled at an earlier stage precedes what is
    // worked out after it, whatever its link's place (a termination's 13th share before the
    // December runs, every 13th worked out so far before a termination's share). What can
    // no longer change comes first, so the person's total is the tax of the sum.
    int etapa = 0;
    QString raizCnpj;       // the company's CNPJ root (RaizCnpj); empty: the company is its own source
    bool conhecido = true;  // false: its figures are not known yet; it and every later document wait
    Currency baseInss;      // its INSS base
    TributacaoIRRF tributacao = TributacaoIRRF::Mensal;
    Currency rendimentoIrrf;  // its taxable income (the simplified discount and the reduction read it)
    Currency baseIrrf;        // its IRRF base before the INSS and the dependants' deduction
    Currency dependentes;     // the dependants' deduction it records
    Currency inssRetido, irrfRetido;  // what it already withheld (a receipt paid ahead)
    std::optional<Currency> liquido;  // what its net can bear (its net before the INSS and IRRF
                                      // withheld now); nullopt: no limit
    // What it bears in all when that is settled already (another link's month as it was
    // calculated, a released receipt): the rule takes it as it stands instead of working
    // it out, and the later documents withhold the tax of the sum less it.
    std::optional<Currency> inssAssentado, irrfAssentado;
};

// The rule's result for one document.
struct ParteDoDocumento {
    bool aguarda = false;      // an earlier document (or this one) is not known: nothing below
    Currency inss;             // the INSS it bears: inssRetido + inssAReter
    Currency inssAReter;       // what it withholds now; negative: given back now
    Currency inssNaoRetido;    // what its net could not bear, passed to the next document
    Currency irrf, irrfAReter, irrfNaoRetido;  // the same for the IRRF
    Currency aliquotaIrrf;     // the band's rate of its group's sum (the item's quantity)
    // the sums its shares rest on
    Currency somaBaseInss;     // INSS bases of documents 1..k
    Currency somaRendimentoIrrf, somaBaseIrrf;  // its group's 1..k: incomes, base after INSS and dependants
    Currency dependentes;      // the dependants' deduction of that sum
    Currency inssAntes, irrfAntes;  // borne by the earlier documents (all; its group)
    // Those sums as one text (the header's BASES_VINCULOS): equal texts, equal shares.
    QString bases() const;
};

struct ImpostosDosVinculos {
    std::vector<ParteDoDocumento> partes;  // one per document, in the order given
    bool aguarda = false;                  // some document waits
    Currency baseInss, inss;               // the known documents' INSS bases and the INSS of their sum
    Currency inssNaoRetido;                // what no document's net could bear
    Currency irrf, irrfNaoRetido;          // over every IRRF group: the taxes of the sums, what was not borne
};

// The taxes of one person on a base, as the rule asks them.
struct ImpostoApurado {
    Currency valor;
    Currency aliquota;  // the band's rate (IRRF)
};
struct ImpostosDaPessoa {
    std::function<Currency(const Currency &base)> inss;  // the person's INSS on a base, ceiling included
    std::function<ImpostoApurado(const Currency &base, const Currency &rendimento, TributacaoIRRF)> irrf;
};
// The law's taxes from the statutory parameter row: regraINSS (with the employee's
// contract and the other employers he declared, as every INSS of the system) and
// regraIRRF, regraIRRFDecimo for the 13th.
ImpostosDaPessoa ImpostosDaTabela(const TabelaINSS &inss, const TabelaIRRF &irrf, const FuncionarioINSS &funcionario);

// The rule. Pure: no database, no screen.
ImpostosDosVinculos DivideImpostosVinculos(const std::vector<DocumentoVinculo> &documentos,
                                           const ImpostosDaPessoa &impostos);

// The order of two documents in the rule (etapa, then the place).
bool AntesNoCpf(const DocumentoVinculo &a, const DocumentoVinculo &b);

// The share of a new document worked out now after the person's documents given; those
// whose figures are not known yet are left out (they count it when they are worked out).
ParteDoDocumento ParteDoNovoDocumento(std::vector<DocumentoVinculo> outros, const DocumentoVinculo &novo,
                                      const ImpostosDaPessoa &impostos);

// What document i of the rule leaves not withheld for good: what its net could not bear
// when no later document of the person follows it to bear the INSS, nor a later one of its
// IRRF group (paying source and kind of taxation) to bear the income tax. A later
// document not calculated yet will bear it once it is.
struct NaoRetido {
    Currency inss, irrf;
};
NaoRetido NaoRetidoAoFim(const std::vector<DocumentoVinculo> &documentos, const ImpostosDosVinculos &divisao,
                         std::size_t i);

// The place of a link's documents of a month: the vacation it paid ahead comes before the
// month's other pay (the receipt was paid first, its INSS counts in the month's sum).
inline constexpr int OrdemFerias = 0;
inline constexpr int OrdemMes = 1;

// A calculated month's header of a link as the rule's document, without the vacation it
// carries (FeriasNoCabecalho): what the month withheld ahead, its net before the month's
// own INSS and IRRF, its IRRF base before INSS, and its INSS and IRRF as they stand
// (settled) unless they wait to be worked out again. Unknown (`conhecido` false) when it
// is not calculated.
DocumentoVinculo DocumentoDoMes(const VinculoDoMes &v);
// The vacation a header carries as the rule's document of kind Ferias, at the link's place
// (`lugar`: its seqCpf, company, code and CNPJ root): its INSS base and its income, and the
// INSS and income tax the receipt withheld, which stand as they are (settled). Its income
// tax is the vacation's alone (RIR/2018 art. 682), the dependants deducted in it too; its
// INSS counts in the person's sum before the month's other pay. Nothing for an empty part.
std::optional<DocumentoVinculo> DocumentoFerias(const DocumentoVinculo &lugar, const FeriasNoCabecalho &f,
                                                const Currency &dependentes);
// The header's documents in the rule's order: its vacation (when it carries one), then the
// month's other pay (DocumentoDoMes). A header not calculated is one unknown document.
std::vector<DocumentoVinculo> DocumentosDoMes(const VinculoDoMes &v);

// The 13th salary of a person's links in a year, apart from the month (Lei 8.212/1991 art.
// 28 §7º; Lei 7.713/1988 art. 26): the documents of kind TributacaoIRRF::Decimo.
//  - A link's second-instalment run header ("13" + year): DocumentoDoMes, at stage 1.
//  - The 13th share of a termination (items 003 and 004, their INSS 536 and income tax
//    545), at stage 0: paid when the contract ended, it is settled as it was withheld and
//    comes before the runs worked out after it. Its dependants are left to the person's
//    other documents (each link records the same).
DocumentoVinculo DocumentoDoDecimo(const VinculoDoMes &v);
// The 13th shares of the terminations of the person's other links (the same CPF, every
// company of the database but matFun of empresa) whose exit falls in the year.
std::vector<DocumentoVinculo> DecimosDasRescisoes(db::Connection &c, const QString &cpf, int ano, int matFun,
                                                  int empresa);
// Every 13th document of the year of the person's other links: their runs' headers and
// their terminations' shares.
std::vector<DocumentoVinculo> DecimosDosVinculos(db::Connection &c, const QString &cpf, int ano, int matFun,
                                                 int empresa);

// One link of the person as his INSS in a period sees it: its place in his order (SEQCPF,
// company, code) and its documents of the period together (the payroll header, the
// vacation receipts and the terminations of a month).
struct InssDoVinculo {
    int seqCpf = 1, empresa = 0, matFun = 0;
    QString nome;
    Currency base, retido;        // the INSS bases of its documents and the INSS they withheld
    bool calculado = false;       // some document of it is calculated
    bool cabecalhoAberto = false; // its header of the period is calculated and not released
    bool cabecalhoLiberado = false;  // its header of the period is released (STATUS 2 or above)
    // its header of the period is not calculated, or its taxes wait to be worked out again
    // (ColunaImpostosPendentes), and no termination pays its period: what it pays and
    // withholds is not known yet
    bool porCalcular = false;
};
// The person's other links (the same CPF, every company of the database but matFun of
// empresa) with a document of the month mesAno ("MMYYYY"): a calculated payroll header
// (which carries the vacation receipt it pays), else the receipts with a period in the
// month; and the terminations of the month. In the person's order.
std::vector<InssDoVinculo> InssDosVinculosNoMes(db::Connection &c, const QString &cpf, const QString &mesAno,
                                                int matFun, int empresa);
// The INSS a new document of the link (seqCpf, empresa, matFun) withholds on its base
// (a vacation receipt, a termination), after the person's other links as their documents
// of the period stand (DivideImpostosVinculos: the INSS of the sum up to it less what the
// earlier links withheld; a link not calculated counts as nothing yet). Never below zero:
// what the earlier links withheld beyond the sum's is theirs to give back.
Currency InssDoDocumento(const std::vector<InssDoVinculo> &vinculos, int seqCpf, int empresa, int matFun,
                         const Currency &base, const ImpostosDaPessoa &impostos);
// The links after (seqCpf, empresa, matFun) whose header of the period is calculated and
// not released: their share rested on the figures of this one before its new document.
// Their headers (of mesAno) are marked (ColunaImpostosPendentes) to be calculated again;
// returns their names ("code - name (empresa n)").
QStringList MarcaVinculosPosteriores(db::Connection &c, const std::vector<InssDoVinculo> &vinculos,
                                     const QString &mesAno, int seqCpf, int empresa, int matFun);
// The links before (seqCpf, empresa, matFun) whose pay of the period is not known yet
// (porCalcular), and the links after it whose header of the period is released
// (cabecalhoLiberado); each "code - name (empresa n)".
QStringList VinculosAnterioresPorCalcular(const std::vector<InssDoVinculo> &vinculos, int seqCpf, int empresa,
                                          int matFun);
QStringList VinculosPosterioresLiberados(const std::vector<InssDoVinculo> &vinculos, int seqCpf, int empresa,
                                         int matFun);

// The INSS of a document of one employee (matFun of empresa, his link SEQCPF seqCpf) on its
// base in the month `mes`: the law's contribution with his contract and the other employers
// he declared (regraINSS; its refusal's text in `recusa`, the value then zero), after his
// other links of the CPF when there are any (InssDoDocumento). What a termination's month
// pay withholds: its calculation and every check of it call this with the same inputs.
struct InssDeDocumento {
    Currency valor;
    QString recusa;
};
InssDeDocumento InssDoDocumentoDoFuncionario(db::Connection &c, const TabelaINSS &inss, const TabelaIRRF &irrf,
                                             int matFun, int empresa, const QDate &mes, const Currency &base,
                                             const std::vector<InssDoVinculo> &vinculos, int seqCpf);

// A termination of the month of another link of the person, as the month's calculation of
// an earlier link checks it: the copy, its INSS base and the INSS its month's pay withheld.
struct RescisaoDeVinculo {
    int seqCpf = 1, empresa = 0, matFun = 0, via = 0;
    QString nome;
    QDate saida;
    bool liberada = false;  // STATUS 1
    Currency baseInss, inss;
};
// The calculated terminations (an INSS item) of the month mesAno of the person's links before
// (seqCpf, empresa, matFun) in his order, as the rule's documents: their pay of the month
// is his pay of the month (Lei 8.212/1991 art. 28 I and §5º; Lei 7.713/1988 art. 7º §1º), its
// INSS and IRRF as the terminations withheld them (settled: a termination is not worked out
// again by a later link's month). Every copy (VIARES) of a termination adds to its document.
std::vector<DocumentoVinculo> RescisoesAnterioresNoMes(db::Connection &c, const QString &cpf, const QString &mesAno,
                                                       int seqCpf, int empresa, int matFun);
// The calculated terminations (an INSS item) of the month mesAno of the person's links after
// (seqCpf, empresa, matFun) in his order.
std::vector<RescisaoDeVinculo> RescisoesPosterioresNoMes(db::Connection &c, const QString &cpf, const QString &mesAno,
                                                         int seqCpf, int empresa, int matFun);


} // namespace zuzaz
