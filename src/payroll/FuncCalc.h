#pragma once

#include "data/DataModule.h"

namespace zuzaz {

class TDMDados;

// The calculation-support data module: the datasets of the calculation and the
// small session tables (schema updates applied, session rows, the calculation lock,
// menu rights, the user's sectors).
class TFuncCalc_DM : public DataModule {
    Q_OBJECT

public:
    explicit TFuncCalc_DM(TDMDados &dados, QObject *parent = nullptr);
    ~TFuncCalc_DM() override;

    ClientDataSet *AtzBanco_CDS;      // CONTROLE_VERSAO rows of one command
    ClientDataSet *UsuCntAcesso_CDS;  // open session rows of a user on a machine
    ClientDataSet *Calc_CDS;          // the calculation lock rows held
    ClientDataSet *UsuMod_CDS;        // the user's menu rights
    ClientDataSet *SetUsu_CDS;        // the user's sectors
    ClientDataSet *TabSal_CDS;        // an employee's salary periods, newest first
    ClientDataSet *TabSal1_CDS;       // his periods that contain a given period (:wmat, :wdt1, :wdt2)
    DataSource *AtzBanco_DS, *UsuCntAcesso_DS, *Calc_DS, *UsuMod_DS, *SetUsu_DS, *TabSal_DS, *TabSal1_DS;
};

extern TFuncCalc_DM *FuncCalc_DM;

} // namespace zuzaz
