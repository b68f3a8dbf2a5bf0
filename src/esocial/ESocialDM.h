#pragma once

#include "data/DataModule.h"

namespace zuzaz {

class TDMDados;

// The eSocial data module: its tables and event writers. Its datasets run on the
// main module's connection.
class TDM_ESocial : public DataModule {
    Q_OBJECT

public:
    explicit TDM_ESocial(TDMDados &dados, QObject *parent = nullptr);
    ~TDM_ESocial() override;

    // TB03_CDS: natures of the rubrics (TB03_NATRUB); TB19_CDS: termination reasons
    // (TB19_MOTDESL); Incid_CDS: the incidence codes of one kind (parameter wid matched
    // against INCID_SIGLA, by INCID_ID); ES1010_CDS: the rubrics of the government tables
    // (ES_1010).
    ClientDataSet *TB03_CDS, *TB19_CDS, *Incid_CDS, *ES1010_CDS;
    DataSource *TB03_DS, *TB19_DS, *Incid_DS, *ES1010_DS;
};

extern TDM_ESocial *DM_ESocial;

} // namespace zuzaz
