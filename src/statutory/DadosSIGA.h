#pragma once

#include "data/DataModule.h"

namespace zuzaz {

class TDMDados;

// The data module of the SIGA and MANAD files. Its datasets run on the main module's
// connection.
class TDados_SIGA : public DataModule {
    Q_OBJECT

public:
    explicit TDados_SIGA(TDMDados &dados, QObject *parent = nullptr);
    ~TDados_SIGA() override;

    // The audit court's reference lists: job types (SIGA_TIPOCARGO), functions
    // (SIGA_FUNCAO; callers replace the query to restrict it to a secretariat), classes
    // (SIGA_CLASSE, the same), act types (SIGA_TIPOATO, by description) and bodies
    // (SIGA_ORGAO).
    ClientDataSet *CDS_TipoCargos, *CDS_Funcao, *CDS_Classe, *CDS_TipoAto, *CDS_Orgao;
    DataSource *DS_TipoCargos, *DS_Funcao, *DS_Classe, *DS_TipoAto, *DS_Orgao;

    // The court's jobs (SIGA_CARGOS, by description), temporary functions (SIGA_TEMP, by
    // description) and pay-item types (SIGA_TIPORDE, COD_SIGA matching TABREMDESC.CODOUT).
    ClientDataSet *CDS_CargosSIGA, *CargoTmP_CDS, *TipoRDE_CDS;
    DataSource *DS_CargosSIGA, *CargoTmP_DS, *TipoRDE_DS;
};

extern TDados_SIGA *Dados_SIGA;

} // namespace zuzaz
