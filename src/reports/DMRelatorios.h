#pragma once

#include "data/DataModule.h"

namespace zuzaz {

// The report data module: the datasets of the report forms. Created after TDMDados;
// its datasets run on the main module's connections.
class TDMRelat : public DataModule {
    Q_OBJECT

public:
    explicit TDMRelat(QObject *parent = nullptr);

    // The audit snapshots (ESP_LOG) of one audit record, WHERE ID_LOG= :WID, on the
    // yearly log connection TOLV_LOG; fields CODIGO, ID_LOG, CONTEUDO.
    ClientDataSet *Log_CDS = nullptr;
    DataSource *Log_DS = nullptr;
};

extern TDMRelat *DMRelat;

} // namespace zuzaz
