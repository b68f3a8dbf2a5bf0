#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The employee's INSS contribution on a base, by the tiers of the statutory parameter
// row in force. Two methods, chosen by the row's start date: a single rate for the band
// the base falls in (rows starting up to February 2020) and the progressive method, each
// tier of the base at its own rate (rows starting from March 2020).
//
// Money: every product (base x rate / 100) is computed exactly and rounded once to
// 1/10000, ties to even (Currency::percent with Rounding::HalfEven); sums and
// differences are exact. Nothing is rounded to cents here.
namespace zuzaz {

class ClientDataSet;
class TDMDados;
class TFuncCalc_DM;
class TabelasDaExecucao;
namespace db { class Connection; }

// The INSS columns of a TABPARAMETROS row.
struct TabelaINSS {
    QDate dataIni;                  // DATAINI: chooses the method
    std::array<Currency, 4> faixa;  // FAIXA1INSS, FAIXA2INSSF, FAIXA3INSSF, FAIXA4INSSF (upper limits)
    std::array<Currency, 4> aliquota;  // ALQINSS1 .. ALQINSS4 (percent)
    Currency maxInss;               // MAXINSS: the largest contribution of a person in a month
};

// The current row of a parameter dataset (empty values read as 0, an empty dataset as
// an empty table).
TabelaINSS tabelaINSS(const ClientDataSet &parametros);

// True when the row's start month, as "yyyyMM", is greater than "202002".
bool usaINSSProgressivo(const QDate &dataIni);

// Single rate: a base up to FAIXA1INSS (0 or less included) takes ALQINSS1, up to
// FAIXA2INSSF ALQINSS2, above it ALQINSS3. A base on a limit belongs to the lower band.
Currency aliquotaINSSUnica(const Currency &base, const TabelaINSS &tabela);

// The contribution of each progressive tier: tier n charges the part of the base between
// the limits n-1 and n at its rate; a tier the base does not reach stays empty; the part
// above FAIXA4INSSF pays nothing; a negative tier amount becomes 0.
struct ParcelasINSS {
    std::array<std::optional<Currency>, 4> f;
    Currency total() const;
};
ParcelasINSS parcelasINSS(const Currency &base, const TabelaINSS &tabela);

// What the rule needs of the employee and his other employment links.
struct FuncionarioINSS {
    QString nome;
    QString codtcm;          // TIPOCONTRATO.CODTCM of his contract; "TA" pays a flat 11 %
    QString prolabore;       // his salary item; "108" is a flat-rate contributor
    int tipcon = 0;          // 1: no INSS
    Currency inssDesc;       // INSSDESC: INSS withheld elsewhere (single-rate method)
    QString inssPgValidade;  // INSSPG_VALIDADE: its validity
    // FUNCIONARIOS_VINC of the month: INSS the other employers withheld and their INSS
    // base; nullopt when he has no link.
    std::optional<Currency> inssOutros;
    std::optional<Currency> baseOutros;
};

struct ResultadoINSS {
    Currency valor;
    std::optional<Currency> aliquota;  // the single rate applied (AliquotaAtual), if any
    std::optional<ParcelasINSS> parcelas;  // the tiers of the progressive method
    QString mensagem;                  // shown to the user when the employee's INSS is left out
};

// "Voce informou INSS já descontado para :" + name + line break + " informe Mês e Ano da
// validade. O Cálculo deste funcionário foi interrompido".
QString textoINSSSemValidade(const QString &nome);

// The progressive method on a base:
//  - other links that withheld MAXINSS or more: 0; links that withheld something add
//    their base to this one;
//  - the sum of the tiers, at most MAXINSS; less what the links withheld, never below 0;
//  - TIPCON 1: 0.
ResultadoINSS inssProgressivo(const Currency &base, const TabelaINSS &tabela, const FuncionarioINSS &funcionario);

// The whole rule:
//  1. a "TA" contract: 11 % of the base, no band, ceiling or other test (0 for a base of
//     0 or less);
//  2. a row starting after February 2020: inssProgressivo;
//  3. single rate: INSSDESC above 0 without a validity leaves the employee out (0 and the
//     message); links that withheld MAXINSS or more give 0; otherwise the band's rate on
//     the base, less what the links withheld (at most MAXINSS in all, never below 0); a
//     "108" contributor pays ALQINSS3 on the base whatever the links; TIPCON 1 gives 0;
//     never more than MAXINSS, never below 0.
ResultadoINSS regraINSS(const Currency &base, const TabelaINSS &tabela, const FuncionarioINSS &funcionario);

// The current employee of DMDados.CDS_Funcionarios as the rule needs him: his contract
// type's CODTCM in the current company and his links covering the first day of the
// processing month (DMDados.DuploVinc_CDS reopened). An empty dataset gives an empty
// employee. With a run's tables the contract type is taken from them.
FuncionarioINSS funcionarioINSS(TDMDados &dados, TabelasDaExecucao *tabelas = nullptr);

// The same read from the employee's row of a company and his links covering a day (the
// first day of the month the contribution is for); an employee not found gives an empty
// one.
FuncionarioINSS funcionarioINSS(db::Connection &c, int matFun, int empresa, const QDate &dia);

// The employee's INSS on the current rows of DMDados.CDS_Parametros (which the caller
// positions on the company's table) and DMDados.CDS_Funcionarios, with his links of the
// processing month (DMDados.DuploVinc_CDS). Sets AliquotaAtual when a single rate was
// applied, shows the message when the employee is left out. The mode is kept for the
// callers: the result does not depend on it.
Currency CalculaINSS(TFuncCalc_DM &calc, int modo, const Currency &base);
// TFuncCalc_DM::CalcINSSProgressivo with the employee's INSS data already read
// (funcionarioINSS): the progressive INSS on the current parameter row; refills INSS_CDS.
Currency CalculaINSSProgressivo(TFuncCalc_DM &calc, const Currency &base, const FuncionarioINSS &func);

} // namespace zuzaz
