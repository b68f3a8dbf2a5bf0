#pragma once

#include "data/DataModule.h"
#include "platform/currency/Currency.h"

namespace zuzaz {

class TDMDados;

// The calculation-support data module: the datasets of the calculation and the
// small session tables (schema updates applied, session rows, the calculation lock,
// menu rights, the user's sectors) and the holidays of a period.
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
    ClientDataSet *ParSis_CDS;        // the system parameters (PAR_SISTEMA), found by PAR_ID
    ClientDataSet *CamposObr_CDS;     // the mandatory fields of one table (wtb)
    ClientDataSet *Feriados_CDS;      // FERIADOS dated between :di and :df
    DataSource *AtzBanco_DS, *UsuCntAcesso_DS, *Calc_DS, *UsuMod_DS, *SetUsu_DS, *ParSis_DS, *CamposObr_DS,
        *Feriados_DS;

    // In memory, one row: f1 .. f4, the contribution of each progressive INSS tier of the
    // last employee computed (a tier his base did not reach is empty).
    ClientDataSet *INSS_CDS;
    // The released month of a person's first registration (SEQCPF 1): wmat, wmes. Kept
    // for a second registration's INSS; no routine opens it, so a second registration
    // is computed like any employee.
    ClientDataSet *DPVinc_CDS;
    DataSource *INSS_DS, *DPVinc_DS;

    TDMDados &dados() const { return m_dados; }

    // The progressive INSS of the current employee (RegrasINSS.h, inssProgressivo) on the
    // current parameter row, with his links of the processing month; refills INSS_CDS.
    // AliquotaAtual is not changed.
    Currency CalcINSSProgressivo(const Currency &base);

    // The mandatory-field checks (data/CamposObrigatorios.h) on CamposObr_CDS: on save,
    // every empty mandatory column of the record's row (one message each); on leaving a
    // field, that field by its kind. True when a message was shown.
    bool ChecaCamposObrig(const QString &tabela, ClientDataSet &registro);
    bool ChecaCampoObrig(const QString &tabela, const QString &campo, const QString &tipo, const QString &valor);

private:
    TDMDados &m_dados;
};

extern TFuncCalc_DM *FuncCalc_DM;

} // namespace zuzaz
