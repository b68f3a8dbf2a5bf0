#pragma once

#include "ArquivoEvento.h"
#include "CamposEvento.h"

#include <QString>

namespace zuzaz {

class ClientDataSet;

// The length a process number must have by its type ES1070_14 ("1" 17 or 21
// characters, "2" 20, "3" 10, "4" 16; every character typed counts): empty when it
// fits (or the type is none of these), otherwise the message shown.
QString mensagemNumeroProcesso(const QString &tipo, const QString &numero);

// The subject a process type forces: type "3" (INSS benefit number) is always "6"
// (conversion of a health leave into a work accident); empty for the others.
QString assuntoForcadoDoTipo(const QString &tipo);

// One administrative or judicial process (TAB_ES1070) as S-1070 writes it; each member
// is named after the key of the official layout it is written under.
struct ProcessoS1070 {
    qint64 codigo = 0;                          // CODIGO
    QString tpProc, nrProc, iniValid, fimValid;  // ES1070_14, ES1070_15, ES1070_16, ES1070_17
    QString indAutoria, indMatProc, observacao;  // ES1070_19, ES1070_20, ES1070_21
    QString ufVara, codMunic, idVara;           // ES1070_23, ES1070_24, ES1070_25
    QString codSusp, indSusp, dtDecisao, indDeposito;  // ES1070_27 .. ES1070_30 (the date dd/mm/yyyy)
};

ProcessoS1070 processoDaLinha(ClientDataSet &processos);

// The type, the number (and its length), the validity start and the subject always;
// a judicial process also its authorship, state, city and court; none but the type,
// number and validity for an exclusion.
FaltasEvento faltasS1070(const ProcessoS1070 &p, const QString &modoLancamento);

// The process's groups after the common header ("[evtTabProcesso]"): "[ideProcesso]",
// then "[dadosProc]", "[dadosProcJud]" (judicial only) and "[infoSusp01]"; an exclusion
// writes "[ideProcesso]" alone.
void gravaProcessoS1070(ArquivoEvento &arq, const ProcessoS1070 &p, const QString &modoLancamento);

} // namespace zuzaz
