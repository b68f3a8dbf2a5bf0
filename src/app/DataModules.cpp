#include "DataModules.h"

#include "data/Dados.h"
#include "data/Dados1.h"
#include "esocial/DMDados2.h"
#include "esocial/ESocialDM.h"
#include "payroll/FuncCalc.h"
#include "reports/DMRelatorios.h"
#include "statutory/DadosSIGA.h"

#include <stdexcept>

namespace zuzaz {

void createDataModules()
{
    if (DMDados)
        throw std::logic_error("data modules already created");
    DMDados = new TDMDados;
    DadosTerc = new TDadosTerc(*DMDados);
    DMRelat = new TDMRelat;
    Dados_SIGA = new TDados_SIGA(*DMDados);
    DMdados1 = new TDMdados1(*DMDados);
    FuncCalc_DM = new TFuncCalc_DM(*DMDados);
    DM_ESocial = new TDM_ESocial(*DMDados);
    Dados2 = new TDados2(*DMDados);
}

void destroyDataModules()
{
    delete Dados2;
    Dados2 = nullptr;
    delete DM_ESocial;
    DM_ESocial = nullptr;
    delete FuncCalc_DM;
    delete DMdados1;
    delete Dados_SIGA;
    Dados_SIGA = nullptr;
    delete DMRelat;
    DMRelat = nullptr;
    delete DadosTerc;
    delete DMDados;
}

} // namespace zuzaz
