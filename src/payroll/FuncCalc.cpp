#include "FuncCalc.h"

#include "data/CamposObrigatorios.h"
#include "data/Dados.h"
#include "data/Regras.h"
#include "payroll/RegrasINSS.h"

namespace zuzaz {

TFuncCalc_DM *FuncCalc_DM = nullptr;

TFuncCalc_DM::TFuncCalc_DM(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("FuncCalc_DM"), parent)
    , m_dados(dados)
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
    // No reconcile dialog: a refused holiday reaches the caller with the server's message.
    set(Feriados_CDS, Feriados_DS,
        namedChain(QStringLiteral("Feriados_CDS"), QStringLiteral("Feriados_DS"), dados.TOLV,
                   QStringLiteral("select * from FERIADOS where DATA between :di and :df order by DATA"),
                   QStringLiteral("FERIADOS"), QStringLiteral("ID_FER")));
    Feriados_CDS->persistentField(QStringLiteral("INI_FER")).setDisplayFormat(QStringLiteral("hh:mm"));
    Feriados_CDS->persistentField(QStringLiteral("FIM_FER")).setDisplayFormat(QStringLiteral("hh:mm"));
    set(ParSis_CDS, ParSis_DS,
        namedChain(QStringLiteral("ParSis_CDS"), QStringLiteral("ParSis_DS"), dados.TOLV,
                   QStringLiteral("select * from PAR_SISTEMA where codigo > 0"), QStringLiteral("PAR_SISTEMA"),
                   QStringLiteral("CODIGO")));
    set(CamposObr_CDS, CamposObr_DS,
        namedChain(QStringLiteral("CamposObr_CDS"), QStringLiteral("CamposObr_DS"), dados.TOLV,
                   QStringLiteral("select * from CAMPOS_OBRIG where TABELA = :wtb ORDER BY DESCRICAO"),
                   QStringLiteral("CAMPOS_OBRIG"), QStringLiteral("CODIGO")));
    defineTextoCodigos(CamposObr_CDS->persistentField(QStringLiteral("OBRIGA")),
                       {{QStringLiteral("S"), QStringLiteral("Sim")}}, QStringLiteral("Não"));

    INSS_CDS = new ClientDataSet(QStringLiteral("INSS_CDS"), this);
    for (const char *nome : {"f1", "f2", "f3", "f4"})
        INSS_CDS->addFieldDef(QString::fromLatin1(nome), FieldType::Currency, 4);
    INSS_CDS->createDataSet();
    INSS_DS = new DataSource(INSS_CDS, this);
    INSS_DS->setObjectName(QStringLiteral("INSS_DS"));
    set(DPVinc_CDS, DPVinc_DS,
        namedChain(QStringLiteral("DPVinc_CDS"), QStringLiteral("DPVinc_DS"), dados.TOLV,
                   QStringLiteral("select folgeral.basinss, folgeral.basirrf, folgeral.inss, folgeral.irrf, "
                                  "funcionarios.seqcpf from folgeral inner join funcionarios "
                                  "on funcionarios.codigo = folgeral.matfun and funcionarios.emp = folgeral.empresa "
                                  "where funcionarios.seqcpf = 1 and folgeral.matfun = :wmat "
                                  "and folgeral.mesano = :wmes"),
                   QString(), QString()));
}

Currency TFuncCalc_DM::CalcINSSProgressivo(const Currency &base)
{
    const ResultadoINSS r =
        inssProgressivo(base, tabelaINSS(*m_dados.CDS_Parametros), funcionarioINSS(m_dados));
    ClientDataSet &tiers = *INSS_CDS;
    if (tiers.state() == DataSetState::Insert || tiers.state() == DataSetState::Edit)
        tiers.cancel();
    tiers.emptyDataSet();
    if (r.parcelas) {
        tiers.append();
        for (int n = 0; n < 4; ++n)
            if (const auto &f = r.parcelas->f[size_t(n)])
                tiers.field(n).setAsCurrency(*f);
        tiers.post();
    }
    return r.valor;
}

bool TFuncCalc_DM::ChecaCamposObrig(const QString &tabela, ClientDataSet &registro)
{
    return zuzaz::ChecaCamposObrig(*CamposObr_CDS, tabela, registro);
}

bool TFuncCalc_DM::ChecaCampoObrig(const QString &tabela, const QString &campo, const QString &tipo,
                                   const QString &valor)
{
    return zuzaz::ChecaCampoObrig(*CamposObr_CDS, tabela, campo, tipo, valor);
}

TFuncCalc_DM::~TFuncCalc_DM()
{
    if (FuncCalc_DM == this)
        FuncCalc_DM = nullptr;
}

} // namespace zuzaz
