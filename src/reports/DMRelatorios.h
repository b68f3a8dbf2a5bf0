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

    // The payroll list of one month (FOLGERAL with the employee, only the sectors the user
    // :wusu marked, the job of salary table :wtab, the debit account of the user's sector,
    // the contract type and the secretariat), by name. Parameters :wmes (MMYYYY), :wemp,
    // :wusu, :wtab. Edits (STATUS, CODSET, SIT_ES, IDEPG_ES) go to FOLGERAL by its key.
    ClientDataSet *CDS_Zuzaz = nullptr;
    DataSource *DS_Zuzaz = nullptr;
};

extern TDMRelat *DMRelat;

} // namespace zuzaz
