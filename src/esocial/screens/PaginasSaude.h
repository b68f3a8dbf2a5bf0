#pragma once

// What the health, work-accident and leave pages of the eSocial screen share.
#include "esocial/SaudeOcupacional.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"

namespace zuzaz {

class TFR_GerarEsocial;

// The dataset is open and has a current row.
inline bool temLinha(ClientDataSet *cds)
{
    return cds && cds->active() && !cds->isEmpty();
}

// The dataset's row is being edited or inserted.
inline bool editando(ClientDataSet *cds)
{
    return cds && (cds->state() == DataSetState::Edit || cds->state() == DataSetState::Insert);
}

// The health sends of the screen: the session's company, the action and version chosen,
// the screen's send road, its check and its protocol consult.
EnvioSaude envioSaude(TFR_GerarEsocial &tela);

} // namespace zuzaz
