// The eSocial data module's part for the table events of jobs, schedules and work
// environments (S-1030, S-1035, S-1040, S-1050, S-1060) and the environments' datasets.
#include "ESocialDM.h"

#include "EstadoESocial.h"
#include "EventoS1035.h"
#include "EventoS1040.h"
#include "TextosCodigo.h"
#include "data/Dados.h"
#include "data/Sessao.h"

namespace zuzaz {

void TDM_ESocial::criaAmbientes(TDMDados &dados)
{
    Chain a = namedChain(QStringLiteral("Ambiente_CDS"), QStringLiteral("Ambiente_DS"), dados.TOLV,
                         QStringLiteral("select * from AMBIENTE where EMPRESA = :wemp order by CODIGO"),
                         QStringLiteral("AMBIENTE"), QStringLiteral("CODIGO"));
    Ambiente_CDS = a.cds;
    Ambiente_DS = a.ds;
    Chain f = namedChain(QStringLiteral("AmbFat_CDS"), QStringLiteral("AmbFat_DS"), dados.TOLV,
                         QStringLiteral("select * from AMBIENTE_FATOR where ID_AMB = :wfat order by CODIGO"),
                         QStringLiteral("AMBIENTE_FATOR"), QStringLiteral("CODIGO"));
    AmbFat_CDS = f.cds;
    AmbFat_DS = f.ds;
    Ambiente_CDS->persistentField(QStringLiteral("SIT_ES")).onGetText =
        textosDoCodigo({{QStringLiteral("0"), QStringLiteral("A Enviar")},
                        {QStringLiteral("1"), QStringLiteral("Não Enviar")},
                        {QStringLiteral("2"), QStringLiteral("Enviado")},
                        {QStringLiteral("3"), QStringLiteral("Aceito")}});
    // A new environment belongs to the current company and is to be sent.
    Ambiente_CDS->onNewRecord = [](ClientDataSet &d) {
        d.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        d.fieldByName(QStringLiteral("SIT_ES")).setAsString(QStringLiteral("0"));
    };
}

bool TDM_ESocial::GeraS1030(const CargoES &cargo)
{
    GravaCabecalho(QStringLiteral("[evtTabCargo]"));
    gravaS1030(Arquivo, prefixoEmpresa(), cargo, estadoESocial().wModoLancamento);
    return true;
}

bool TDM_ESocial::GeraS1035(const CargoES &cargo)
{
    GravaCabecalho(QStringLiteral("[evtTabCarreira]"));
    gravaS1035(Arquivo, prefixoEmpresa(), cargo, estadoESocial().wModoLancamento);
    return true;
}

bool TDM_ESocial::GeraS1040(const CargoES &cargo)
{
    GravaCabecalho(QStringLiteral("[evtTabFuncao]"));
    gravaS1040(Arquivo, prefixoEmpresa(), cargo, estadoESocial().wModoLancamento);
    return true;
}

bool TDM_ESocial::GeraS1050(const HorarioES &horario)
{
    GravaCabecalho(QStringLiteral("[evtTabHorTur]"));
    gravaS1050(Arquivo, prefixoEmpresa(), horario, estadoESocial().wModoLancamento);
    return true;
}

bool TDM_ESocial::GeraS1060(const AmbienteES &ambiente)
{
    GravaCabecalho(QStringLiteral("[evtTabAmbiente]"));
    gravaS1060(Arquivo, prefixoEmpresa(), ambiente, estadoESocial().wModoLancamento);
    return true;
}

} // namespace zuzaz
