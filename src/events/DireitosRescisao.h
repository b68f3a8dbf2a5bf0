#pragma once

#include "RegrasRescisao.h"
#include "payroll/DecimoTerceiro.h"
#include "payroll/MediasVariaveis.h"
#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

// The rights a termination pays by its cause (RESCISOES_DIREITOS): the vacation and
// 13th-salary counts of the header, the salary composition and the remuneration base,
// the value of each right, the one-third bonus, and the writing of the rights as items
// followed by INSS and IRRF; and the averages of variable pay written into the
// termination. The values of the rights live in memory for the termination in hand:
// the table's working columns are never written, so two workstations settling
// terminations of the same cause do not overwrite each other.
namespace zuzaz {

class ClientDataSet;
class TDMDados;
namespace db {
class Connection;
}

// 13th-salary twelfths of days of service within one year: (days + 15) div 30 for 0 to
// 374 days, 0 from 375 days on.
int CalcDecimo(int dias);

// Twelfths of 13th salary of one year earned up to `fim`: the months of the year in
// which the employee worked 15 days or more between the admission and `fim`
// (MesesDecimoComAfastamentos without leaves).
int MesesDecimoNoAno(const QDate &admissao, const QDate &fim, int ano);

// Twelfths of 13th salary of the exit: the months of the exit year up to the exit by
// MesesDecimoComAfastamentos over the employee's leaves of that year (the December run's
// own count), less the twelfths already paid by the second-instalment run, never below 0.
int DecimoProporcional(const QDate &admissao, const QDate &saida, int pagosNaSegunda,
                       const std::vector<AfastamentoDecimo> &afastamentos = {});

// Vacation counted from the start of the first acquisition period not yet paid up to
// `fim`: whole periods (a year each) and the twelfths of the current one, a month for
// each month of service and for a fraction of 15 days or more.
struct PeriodosFerias {
    int vencidas = 0;
    int proporcionais = 0;
    int dozeAvos() const { return vencidas * 12 + proporcionais; }
};
PeriodosFerias ContaPeriodosFerias(const QDate &inicio, const QDate &fim);

// Of the whole periods counted from `inicio`, those whose concession time (the twelve
// months after the period, CLT art. 134) had run out by `fim`: they are owed in double
// (CLT arts. 137 and 146).
int PeriodosFeriasEmDobro(const QDate &inicio, const QDate &fim);

// The end of the contract with the notice's projection: an indemnified notice (notice
// date = exit date) with days counts as service, so the exit moves by its days;
// otherwise the exit itself.
QDate FimProjetadoAviso(const QDate &aviso, const QDate &saida, int diasAviso);

// The twelfths the projection adds: of 13th salary (every year it reaches, less what the
// exit date and the second-instalment run already count) and of vacation.
struct ProjecaoAviso {
    int decimo = 0;
    int ferias = 0;
};
ProjecaoAviso DozeAvosProjecao(const QDate &admissao, const QDate &inicioFerias, const QDate &saida,
                               const QDate &fimProjetado, int pagosNaSegunda);

// Days of salary of the exit month: the exit day; for cause 13 (more than one day) half
// of it rounded (halves to even); less the days the month's payroll already paid, never
// below 0.
int DiasSalarioRescisao(const QDate &saida, int causa, int pagosNaFolha);

// What the rights screen computes on opening.
struct ContagensRescisao {
    int ferVen = 0, ferPro = 0;  // due periods and proportional twelfths (ContaPeriodosFerias)
    int ferVenDobro = 0;         // of the due periods, those owed in double (PeriodosFeriasEmDobro)
    int decPro = 0;              // 13th-salary twelfths
    int diasSalario = 0;
    Currency salario;            // job salary at the employee's level (SALARIO01..12)
    QDate admissao;
    QDate inicioFerias;          // start of the first acquisition period not yet paid
    int decPagosSegunda = 0;     // twelfths the second-instalment run paid in the exit year
    AvisoDaCausa avisoCausa = AvisoDaCausa::Proporcional;  // the cause's notice (TABOCO.COD_ES)
    Currency decimoVariavel;     // the 13th of variable pay (VariaveisDoDecimo), in cents per item
    Currency decimoVariavelAvo;  // a twelfth of the month's average variable pay, per projected twelfth
};
// ferVenAtual / ferProAtual stay when neither the admission nor a receipt dates the
// acquisition period.
ContagensRescisao ContaDireitos(db::Connection &conexao, int empresa, int tabelaSalarios, int matFun, int causa,
                                const QDate &saida, const QString &mesAno, int ferVenAtual, int ferProAtual);

// One row of the salary composition.
struct ItemComposicao {
    QString codigo;
    QString descricao;
    Currency valor;
};
// "101" "Salário Base" with the salary, then the employee's earning fixed items paid in
// terminations (NUMVEZ <= OCORRE, code below "501", NARESCISAO other than "N") at their
// full monthly value.
std::vector<ItemComposicao> ComposicaoSalario(db::Connection &conexao, int empresa, int matFun,
                                              const Currency &salario);
Currency SomaComposicao(const std::vector<ItemComposicao> &composicao);

// A right of the cause, with its working values.
struct DireitoRescisao {
    int codigo = 0;
    QString codRes;  // trimmed
    QString codRde;
    QString descricao;
    bool alterar = false;  // ALTERAR 1: computed, not typed
    bool deduzPago = false;  // DED_PAG "S"
    Currency quant, valorPg, valor1, valor2;
};
// The rights the cause pays (TIPO 0), ordered by CODRES, with zero working values.
std::vector<DireitoRescisao> DireitosDaCausa(db::Connection &conexao, int causa);
bool DireitoPagavel(const std::vector<DireitoRescisao> &direitos, const QString &codRes);

// Per item code, what earlier copies of the termination paid (value).
std::map<QString, Currency> PagoEmViasAnteriores(db::Connection &conexao, int empresa, int matFun, int via);

// One row of "Já Pago": an item code with the sums of the values and quantities the
// earlier copies of the termination paid, and the code's description in the company.
struct PagoAnterior {
    QString codRde;
    QString descricao;
    Currency valor, quant;
};
// Per item code, ordered by code: the items of the employee's copies below `via` in the
// company.
std::vector<PagoAnterior> JaPagoViasAnteriores(db::Connection &conexao, int empresa, int matFun, int via);

// The inputs of the valuation.
struct BaseDireitos {
    Currency rembas;
    int causa = 0;
    int diasSalario = 0, diasAviso = 0;
    int ferVen = 0, ferPro = 0, decPro = 0;
    int ferVenDobro = 0;  // of the due periods, those paid in double
    QDate aviso, saida;
    QDate admissao, inicioFerias;  // for the notice's projection
    int decPagosSegunda = 0;
    AvisoDaCausa avisoCausa = AvisoDaCausa::Proporcional;  // only the employer's notice projects
    Currency decimoVariavel;  // added to the 13th's twelfths (063) when there are any
    Currency decimoVariavelAvo;  // added per twelfth of the projection (070)
    // The clerk's choice on a resignation: deduct the notice's days not worked (103).
    bool descontaAvisoNaoCumprido = false;
};
// The inputs of the valuation from the current header (DIASAVISO, AVISO, SAIDA, CODAFT)
// and the counts the rights screen made.
BaseDireitos BaseDaRescisao(ClientDataSet &cabecalho, const ContagensRescisao &contagens,
                            const Currency &rembas);
// "Confirmar/Calcular": each composition row paid by a right (its CODRDE) for the salary
// days; notice (069, by half in an agreement of both parties), the deduction of a
// resignation's notice not worked (103, DiasAvisoNaoCumpridos, only when the clerk chose
// it: CLT art. 487 §2º lets the employer deduct it, never obliges him), due
// (066.1, a period whose concession time ran out in double) and proportional (065)
// vacation, 13th salary (063) and the projection's twelfths (070 of 13th, 071 of
// vacation, DozeAvosProjecao on FimProjetadoAviso) on the base;
// what earlier copies paid is deducted from a right marked DED_PAG (never below 0);
// then the one-third bonus.
void ValoraDireitos(std::vector<DireitoRescisao> &direitos, const std::vector<ItemComposicao> &composicao,
                    const BaseDireitos &base, const std::map<QString, Currency> &pagoAntes = {});
// One-third bonus: every right whose CODRES begins with "068" gets a third of the sum of
// the rights beginning with "065", "066.1" and "071" (when that sum is above 0).
void TercoFeriasDireitos(std::vector<DireitoRescisao> &direitos);
// A typed quantity of a right counted in twelfths ("063", "064.1", "065", "066.1"):
// base / 12 x quantity, and for the 13th (063) with any twelfth the 13th of variable pay
// (ContagensRescisao::decimoVariavel) as the valuation adds it; nullopt for the other
// rights.
std::optional<Currency> ValorDireitoPorQuantidade(const QString &codRes, const Currency &rembas,
                                                  const Currency &quant, const Currency &decimoVariavel = Currency());

// "Fechar e Gravar Valores", one transaction on the current termination of
// DMDados.CDS_Rescisoes: the counts, the salary, the base and the vacation values
// (VLFERVEN, VLFERPRO from 066.1 and 065) stored in the header; every right with a
// value written as an item (launch kind 0, by hand); then the termination calculated as
// "Calcular" does it (CalculaRescisaoNaTransacao: taxes, family allowance, vacation,
// the FGTS fine). A refusal is shown and undoes it all. True when written.
bool GravaDireitosRescisao(TDMDados &dados, const ContagensRescisao &contagens, const Currency &rembas,
                           const std::vector<DireitoRescisao> &direitos);

// The averaging period of a termination: from the FIMAQU of the employee's latest
// vacation receipt (the admission without one) to the exit; FIMAQU of the first vacation
// not yet enjoyed tells due months from proportional ones.
PeriodoMedia PeriodoMediasRescisao(db::Connection &conexao, int empresa, int matFun, const QDate &saida);

// The averages accepted on the averages screen written into the current termination:
// per summary row the catalogue's COD_MEDIA of its code with value / 12, quantity 1, by
// hand, launch kind 7 ("Média Fer. Propor.") for proportional months, 9 ("Média Fer.
// Venc.") for due ones. A code without COD_MEDIA stops with "Defina o Código para
// pagamento de medias do Código - " and the code; the items written before it stay. One
// transaction per item. True when every row was written.
bool GravaMediasRescisao(TDMDados &dados, const std::vector<ResumoMedia> &resumo);

} // namespace zuzaz
