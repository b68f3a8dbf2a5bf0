// The eSocial data module's part for the work environments' datasets (the register whose
// environments and risk factors the employees' risk periods name).
#include "ESocialDM.h"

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

} // namespace zuzaz
