#pragma once

#include "ArquivoEvento.h"
#include "CamposEvento.h"

#include <QString>

namespace zuzaz {

class ClientDataSet;

// One tax allocation unit (TAB_LOTTRIB) as S-1020 writes it; each member is named after
// the key it is written under.
struct LotacaoS1020 {
    qint64 codigo = 0;                          // CODIGO
    QString descricao;                          // DESCRICAO: names the unit in a refusal
    QString codLotacao;                         // the company's prefix + CODIGO in five digits
    QString iniValid, fimValid;                 // ES1020_15, ES1020_16
    QString tpLotacao, tpInsc, nrInsc;          // ES1020_18, ES1020_19, ES1020_20
    QString fpas, codTercs, codTercsSusp;       // ES1020_22, ES1020_23, ES1020_24
    QString codTerc, nrProcJud, codSusp;        // ES1020_27, ES1020_28, ES1020_29
    QString tpInscContrat, nrInscContrat, tpInscProp, nrInscProp;  // ES1020_31 .. ES1020_34
};

// The unit's code on the eSocial: the company's prefix (EMPRESA.COD_ES) followed by the
// unit's code zero-filled to five digits ("ZZ" and 7 give "ZZ00007").
QString codigoLotacao(const QString &prefixo, qint64 codigo);

LotacaoS1020 lotacaoDaLinha(ClientDataSet &lotacoes, const QString &prefixo);

// The validity start always; the allocation type, the FPAS and the third-party code
// unless the action is an exclusion; validities in the "AAAA-MM" form.
FaltasEvento faltasS1020(const LotacaoS1020 &l, const QString &modoLancamento);

// The unit's groups after the common header ("[evtTabLotacao]"); an exclusion writes
// "[ideLotacao]" alone. The unit's own inscription (ES1020_09, ES1020_10) is not written.
void gravaLotacaoS1020(ArquivoEvento &arq, const LotacaoS1020 &l, const QString &modoLancamento);

} // namespace zuzaz
