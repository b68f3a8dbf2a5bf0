#include "FuncCalc.h"

#include "data/Dados.h"

namespace zuzaz {

TFuncCalc_DM *FuncCalc_DM = nullptr;

TFuncCalc_DM::TFuncCalc_DM(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("FuncCalc_DM"), parent)
{
    auto set = [](ClientDataSet *&cds, DataSource *&ds, Chain c) {
        cds = c.cds;
        ds = c.ds;
    };
    set(AtzBanco_CDS, AtzBanco_DS,
        namedChain(QStringLiteral("AtzBanco_CDS"), QStringLiteral("AtzBanco_DS"), dados.TOLV,
                   QStringLiteral("select * from CONTROLE_VERSAO where VERSAO = :wver and DATA_ALT = :wdat "
                                  "and HORA_ALT = :whor and TABELA = :wtab and CAMPO = :wcam"),
                   QStringLiteral("CONTROLE_VERSAO"), QStringLiteral("CODIGO")));
    set(UsuCntAcesso_CDS, UsuCntAcesso_DS,
        namedChain(QStringLiteral("UsuCntAcesso_CDS"), QStringLiteral("UsuCntAcesso_DS"), dados.TOLV,
                   QStringLiteral("select * from USUARIOS_ACESSOS where CODUSU = :wcod and MACACESSO = :wmac "
                                  "and status = 'A'"),
                   QStringLiteral("USUARIOS_ACESSOS"), QStringLiteral("CODIGO")));
    set(Calc_CDS, Calc_DS,
        namedChain(QStringLiteral("Calc_CDS"), QStringLiteral("Calc_DS"), dados.TOLV,
                   QStringLiteral("select * from CALCULOS where STATUS= 'A'"), QStringLiteral("CALCULOS"),
                   QStringLiteral("CODIGO")));
    set(UsuMod_CDS, UsuMod_DS,
        namedChain(QStringLiteral("UsuMod_CDS"), QStringLiteral("UsuMod_DS"), dados.TOLV,
                   QStringLiteral("select * from SISTEMA_MODULOS where codusu = :wcod and item < 3 "
                                  "order by sistema_modulos.item, sistema_modulos.subitem"),
                   QStringLiteral("SISTEMA_MODULOS"), QStringLiteral("CODIGO")));
    set(SetUsu_CDS, SetUsu_DS,
        namedChain(QStringLiteral("SetUsu_CDS"), QStringLiteral("SetUsu_DS"), dados.TOLV,
                   QStringLiteral("select * from SETUSU where CODUSU = :wcod"), QStringLiteral("SETUSU"), QString()));
    set(TabSal_CDS, TabSal_DS,
        namedChain(QStringLiteral("TabSal_CDS"), QStringLiteral("TabSal_DS"), dados.TOLV,
                   QStringLiteral("select * from tab_salarios where matfun = :wmat order by data_ini desc"),
                   QStringLiteral("TAB_SALARIOS"), QStringLiteral("CODIGO")));
    set(TabSal1_CDS, TabSal1_DS,
        namedChain(QStringLiteral("TabSal1_CDS"), QStringLiteral("TabSal1_DS"), dados.TOLV,
                   QStringLiteral("select * from tab_salarios where tab_salarios.matfun = :wmat "
                                  "and tab_salarios.data_ini <= :wdt1 and tab_salarios.data_fim >= :wdt2"),
                   QStringLiteral("TAB_SALARIOS"), QStringLiteral("CODIGO")));
}

TFuncCalc_DM::~TFuncCalc_DM()
{
    if (FuncCalc_DM == this)
        FuncCalc_DM = nullptr;
}

} // namespace zuzaz
