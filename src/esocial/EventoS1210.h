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
    // Vacation: the worker's category and registration, the first enjoyment period and
    // the receipt's items (rubric code and table as the S-1010 declares them).
    QString codCateg, matricula;
    QDate dtIniGoz;
    int qtDias = 0;
    QString prefixoRubrica;  // EMPRESA.COD_ES
    QList<ItemRemuneracao> itens;
};

// The net of a vacation receipt: both periods' net plus both periods' income tax.
Currency liquidoFeriasS1210(Currency liqu01, Currency liqu02, Currency irrf01, Currency irrf02);

// Writes "S1210.INI" (the event "[evtPgtos]") into the open file. Group and key names are
// those of the official layout: "dtPgto", "tpPgto" (1 payroll, 7 vacation, 2
// termination), "indResBr", the payroll statement "detPgtoFl" with "indPgtoTt" and its
// income-tax block "retPagtoTot" (payroll and termination with tax above zero; a
// termination without tax writes the block empty; a vacation never), the vacation
// "detPgtoFer" with one "detRubrFer" per item, and the empty groups the monitor expects.
void gravaS1210(ArquivoEvento &arq, const EventoS1210 &evento);

} // namespace zuzaz
