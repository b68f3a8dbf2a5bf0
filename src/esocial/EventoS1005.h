#pragma once

#include "ArquivoEvento.h"
#include "CamposEvento.h"
#include "platform/currency/Currency.h"

#include <QList>
#include <QString>

namespace zuzaz {

class ClientDataSet;

// One establishment, building site or public body (SEFIP_CADCEI) as S-1005 writes it;
// each member is named after the key it is written under.
struct EstabelecimentoS1005 {
    qint64 codigo = 0;                               // CODIGO: the row marked sent afterwards
    QString nome;                                    // NOME: names the row in a refusal
    QString tpInsc, nrInsc, iniValid, fimValid;      // TIPO_INSC, INSCRICAO, ES1005_16, ES1005_17
    QString cnaePrep;                                // CNAE
    QString aliqRat, fap, aliqRatAjust;              // ALQ_CNAE as typed; ALQ_FAP, ALQ_RAT "#,##0.000"
    Currency fatorFap;                               // ALQ_FAP as a number
    QString tpProcRat, nrProcRat, codSuspRat;        // ES1005_25 .. 27
    QString tpProcFap, nrProcFap, codSuspFap;        // ES1005_29 .. 31
    QString tpCaepf;                                 // ES1005_33
    QString indSubstPatrObra;                        // ES1005_35
    QString regPt;                                   // ES1005_37
    QString contApr, nrProcJudApr, contEntEd;        // ES1005_39 .. 41
    QString nrInscEntEduc;                           // ES1005_43
    QString contPCD, nrProcJudPCD;                   // ES1005_45, ES1005_46
};

EstabelecimentoS1005 estabelecimentoDaLinha(ClientDataSet &cadCei);

// The type, inscription and validity start always; the CNAE and the RAT rate unless
// the action is an exclusion; validities in the "AAAA-MM" form.
FaltasEvento faltasS1005(const EstabelecimentoS1005 &e, const QString &modoLancamento);

// The establishment's groups, after the common header ("[evtTabEstab]"); an exclusion
// writes "[ideEstab]" alone.
void gravaEstabelecimentoS1005(ArquivoEvento &arq, const EstabelecimentoS1005 &e, const QString &modoLancamento);

} // namespace zuzaz
