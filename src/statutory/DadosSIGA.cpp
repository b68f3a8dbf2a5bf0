#include "DadosSIGA.h"

#include "data/Dados.h"

namespace zuzaz {

TDados_SIGA *Dados_SIGA = nullptr;

TDados_SIGA::TDados_SIGA(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("Dados_SIGA"), parent)
{
    auto set = [](ClientDataSet *&cds, DataSource *&ds, Chain c) {
        cds = c.cds;
        ds = c.ds;
    };
    set(CDS_TipoCargos, DS_TipoCargos,
        chain(QStringLiteral("TipoCargos"), dados.TOLV, QStringLiteral("SELECT * FROM SIGA_TIPOCARGO"),
              QStringLiteral("SIGA_TIPOCARGO"), QStringLiteral("CODIGO")));
    set(CDS_Funcao, DS_Funcao,
        chain(QStringLiteral("Funcao"), dados.TOLV, QStringLiteral("SELECT * FROM SIGA_FUNCAO"),
              QStringLiteral("SIGA_FUNCAO"), QStringLiteral("CODIGO")));
    set(CDS_Classe, DS_Classe,
        chain(QStringLiteral("Classe"), dados.TOLV, QStringLiteral("SELECT * FROM SIGA_CLASSE"),
              QStringLiteral("SIGA_CLASSE"), QStringLiteral("CODIGO;CODSEC")));
    set(CDS_TipoAto, DS_TipoAto,
        chain(QStringLiteral("TipoAto"), dados.TOLV, QStringLiteral("SELECT * FROM SIGA_TIPOATO ORDER BY DESCRICAO"),
              QStringLiteral("SIGA_TIPOATO"), QStringLiteral("CODIGO")));
    set(CDS_Orgao, DS_Orgao,
        chain(QStringLiteral("Orgao"), dados.TOLV, QStringLiteral("SELECT * FROM SIGA_ORGAO"),
              QStringLiteral("SIGA_ORGAO"), QStringLiteral("CODIGO")));
    set(CDS_CargosSIGA, DS_CargosSIGA,
        chain(QStringLiteral("CargosSIGA"), dados.TOLV, QStringLiteral("SELECT * FROM SIGA_CARGOS ORDER BY SIGADESC"),
              QStringLiteral("SIGA_CARGOS"), QStringLiteral("CODIGO")));
    set(CargoTmP_CDS, CargoTmP_DS,
        namedChain(QStringLiteral("CargoTmP_CDS"), QStringLiteral("CargoTmP_DS"), dados.TOLV,
                   QStringLiteral("SELECT * FROM SIGA_TEMP ORDER BY DESCRICAO"), QStringLiteral("SIGA_TEMP"),
                   QStringLiteral("CODIGO")));
    set(TipoRDE_CDS, TipoRDE_DS,
        namedChain(QStringLiteral("TipoRDE_CDS"), QStringLiteral("TipoRDE_DS"), dados.TOLV,
                   QStringLiteral("SELECT * FROM SIGA_TIPORDE"), QStringLiteral("SIGA_TIPORDE"),
                   QStringLiteral("CODIGO")));
}

TDados_SIGA::~TDados_SIGA()
{
    if (Dados_SIGA == this)
        Dados_SIGA = nullptr;
}

} // namespace zuzaz
