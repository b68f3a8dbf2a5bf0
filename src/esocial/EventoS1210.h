#pragma once

#include "ArquivoEvento.h"
#include "EventoS1200.h"
#include "platform/currency/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zuzaz {

// What a payment event (S-1210) pays: the month's payroll, a vacation receipt or a
// termination. The three share one file layout and differ in a few values.
enum class TipoPagamentoS1210 { Folha, Ferias, Rescisao };

// The rubric table identifier under which the income tax withheld is declared (rubric
// "4"): a fixed value of the installation.
inline constexpr const char *TabelaRubricaIRRF = "ZZ000001";

// A dependant the payment's income tax deduction counts (DEPENDENTES with DEPIR 0).
struct DependenteIRS1210 {
    QString nome, cpf;
};

// A dependant of the employee's collective health plan (DEPENDENTES with DEPPLANO > 0)
// and the part of the plan's discount borne for him.
struct DependenteSaudeS1210 {
    QString nome, cpf;
    Currency valor;
};

// The collective health plan whose discount the payment carries: the operator
// (PLANO_SAUDE: CNPJ, CNES as the ANS registry) and the discount of the employee's plan
// item (FUNCIONARIOS.RDE_PLANO) split between the holder and his plan dependants.
struct PlanoSaudeS1210 {
    QString cnpjOper, regANS;
    Currency vlrSaudeTit;
    QList<DependenteSaudeS1210> dependentes;
};

// One payment of the event (infoPgto): the statement of one of the beneficiary's links
// (employee codes) with the employer (the company, or another of its CNPJ root).
struct InfoPgtoS1210 {
    int matFun = 0;
    QDate dtPgto;
    bool remuneracaoRPPS = false;  // the statement is his S-1202's (tpPgto 4)
    QString ideDmDev;
    Currency vrLiq;
    // The link's termination paid in the period: the statement is its S-2299's (tpPgto 2),
    // perRef the termination's month ("2026-12").
    bool rescisao = false;
    QString perRef;  // empty: the event's (perRefS1210)
    int empresa = 0; // the link's company when another of the root; 0: the event's
};

struct EventoS1210 {
    TipoPagamentoS1210 tipo = TipoPagamentoS1210::Folha;
    int indRetif = 1;       // 1 inclusion, 2 change
    QString mesAno;         // MMYYYY of the period
    QString verProc;
    QString cnpj;           // EMPRESA.CNPJ as stored
    QString cpfBenef;
    Currency vrDedDep;      // TABPARAMETROS.DEDDEP
    QDate dtPgto;           // FOLGERAL.DATFIM, RECFER.INIG01, RESCISOES.SAIDA
    QString ideDmDev;       // the remuneration statement quoted (IDEPG_ES)
    Currency vrLiq;         // the net paid (see liquidoS1210)
    Currency irrf;          // income tax withheld (payroll and termination)
    QString nrRecArq;       // termination: the receipt of its S-2299
    // Payroll of a worker with more than one link with the employer (one CPF, two employee
    // codes, in the company or in another of its CNPJ root), or whose other link's termination
    // is paid in the same period: the payment of each statement, one infoPgto each in this
    // order, in place of the one of dtPgto, ideDmDev and vrLiq above (which, like the rest,
    // are of the link the income tax complement is taken from). Empty: that one payment.
    QList<InfoPgtoS1210> vinculos;
    // Payroll and vacation of a servant in a regime of his own: the statement paid is his
    // S-1202's (tpPgto 4), not an S-1200's.
    bool remuneracaoRPPS = false;
    // Vacation: the worker's category and registration, the first enjoyment period and
    // the receipt's items (rubric code and table as the S-1010 declares them).
    QString codCateg, matricula;
    QDate dtIniGoz;
    int qtDias = 0;
    QString prefixoRubrica;  // EMPRESA.COD_ES
    QList<ItemRemuneracao> itens;
    // The income tax complement (infoIRComplem): the revenue code of the withholding, the
    // dependants deducted (each by vrDedDep) and the health plan, when the payment has one.
    QString tpCR;
    QList<DependenteIRS1210> dependentesIR;
    bool temPlano = false;
    PlanoSaudeS1210 plano;
};

// Leiaute S-1.3, S-1210 infoIRCR/tpCR: "058806" for a worker without employment link
// (categories 7XX to 9XX), else "056107" (salaried work).
QString codigoReceitaS1210(const QString &codCateg);
// Leiaute S-1.3, S-1210 dedDepen/tpRend: 13 vacation, 12 the 13th salary's period, 11 the rest.
QString tipoRendimentoS1210(const EventoS1210 &evento);

// The payments the event declares, one infoPgto each: `vinculos`, or the one of the
// event's own fields (a termination's with `rescisao` and its perRef).
QList<InfoPgtoS1210> pagamentosS1210(const EventoS1210 &evento);

// The net of a vacation receipt: both periods' net plus both periods' income tax.
Currency liquidoFeriasS1210(Currency liqu01, Currency liqu02, Currency irrf01, Currency irrf02);

// The payment's period of apuration: the month it was paid (leiaute S-1.3: S-1210 is
// declared in the month of its payment), "2026-12".
QString perApurS1210(const EventoS1210 &evento);
// The period of the statement paid: the S-1200's ("2026-12", the year alone for the 13th
// salary) or the termination's month.
QString perRefS1210(const EventoS1210 &evento);
// What the payment lacks ("a remuneração (S-1200) ainda não foi enviada: falta o
// demonstrativo (ideDmDev)"), a number with wrong check digits among them (the company's
// CNPJ, the worker's and dependants' CPF, the health-plan operator's CNPJ); with more than
// one link, the payment of a link without its statement or paid outside the period's month,
// or two links naming one statement (each named by its employee code); empty when every
// required field has its data.
QString faltaS1210(const EventoS1210 &evento);

// Writes "S1210.INI" (the event "[evtPgtos]") in leiaute S-1.3: "[ideBenef]" with the CPF
// and one "[infoPgto01]", "[infoPgto02]"... per payment (pagamentosS1210: dtPgto, tpPgto 1
// payroll and vacation, 4 those of a servant whose remuneration went in S-1202, 2
// termination, perRef, ideDmDev, vrLiq); then, when there is any, the income tax complement "[infoIRComplem]"
// with "[infoIRCR01]" (tpCR) and one "[dedDepen01NNN]" per dependant deducted (tpRend,
// cpfDep, vlrDedDep), and "[planSaude01]" (cnpjOper, regANS, vlrSaudeTit) with one
// "[infoDepSau01NN]" per plan dependant (cpfDep, vlrSaudeDep).
void gravaS1210(ArquivoEvento &arq, const EventoS1210 &evento);

} // namespace zuzaz
