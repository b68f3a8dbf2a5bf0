#include "Dados1.h"

#include "Dados.h"
#include "Sessao.h"
#include "platform/ui/Prompter.h"
#include "Regras.h"

namespace zuzaz {

TDMdados1 *DMdados1 = nullptr;
TDadosTerc *DadosTerc = nullptr;

TDMdados1::TDMdados1(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("DMdados1"), parent)
    , m_dados(dados)
{
    auto set = [](ClientDataSet *&cds, DataSource *&ds, Chain c) {
        cds = c.cds;
        ds = c.ds;
    };
    using M = UpdateMode;
    set(CDS_TipoLanc, DS_TipoLanc,
        chain(QStringLiteral("TipoLanc"), dados.TOLV, QStringLiteral("SELECT * FROM TIPO_LANC"),
              QStringLiteral("TIPO_LANC"), QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_NivUsuario, DS_NivUsuario,
        chain(QStringLiteral("NivUsuario"), dados.TOLV, QStringLiteral("SELECT * FROM USUARIOS_ACESSO ORDER BY TABELA"),
              QStringLiteral("USUARIOS_ACESSO"), QString(), M::WhereAll));
    set(CDS_TabSistema, DS_TabSistema,
        chain(QStringLiteral("TabSistema"), dados.TOLV, QStringLiteral("SELECT * FROM TAB_SISTEMA WHERE SISTEMA = 0"),
              QStringLiteral("TAB_SISTEMA"), QStringLiteral("CODIGO"), M::WhereAll));
    set(Tabelas_CDS, Tabelas_DS,
        namedChain(QStringLiteral("Tabelas_CDS"), QStringLiteral("Tabelas_DS"), dados.TOLV,
                   QStringLiteral("SELECT * FROM TAB_SISTEMA WHERE SISTEMA = 0"), QStringLiteral("TAB_SISTEMA"),
                   QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_Formula, DS_Formula,
        chain(QStringLiteral("Formula"), dados.TOLV, QStringLiteral("SELECT * FROM FORMULAS WHERE CODRDE= :wcod"),
              QStringLiteral("FORMULAS"), QString()));
    set(CDS_CodForm, DS_CodForm,
        chain(QStringLiteral("CodForm"), dados.TOLV, QStringLiteral("SELECT * FROM FORMULAS_COD WHERE CODREF= :wcod"),
              QStringLiteral("FORMULAS_COD"), QStringLiteral("CODREF;CODIGO")));
    set(CDS_ArqLog, DS_ArqLog,
        chain(QStringLiteral("ArqLog"), dados.TOLV_LOG, QStringLiteral("select * from TAB_LOG where codigo = 0"),
              QStringLiteral("TAB_LOG"), QStringLiteral("CODIGO")));
    set(CDS_TipoSalario, DS_TipoSalario,
        chain(QStringLiteral("TipoSalario"), dados.TOLV, QStringLiteral("SELECT * FROM TIPO_SALARIO WHERE ativo=0"),
              QStringLiteral("TIPO_SALARIO"), QString(), M::WhereAll));
    set(CDS_Estados, DS_Estados,
        chain(QStringLiteral("Estados"), dados.TOLV, QStringLiteral("SELECT * FROM ESTADOS"), QStringLiteral("ESTADOS"),
              QString(), M::WhereAll));
    set(CDS_TabCBO, DS_TabCBO,
        chain(QStringLiteral("TabCBO"), dados.TOLV, QStringLiteral("select * from cbo_cargos"),
              QStringLiteral("CBO_CARGOS"), QStringLiteral("CODIGO")));
    instalaRegrasDados1(*this);
}

TDMdados1::~TDMdados1()
{
    if (DMdados1 == this)
        DMdados1 = nullptr;
}

bool TDMdados1::VerificaAcesso(int operacao, const QString &tabela, ClientDataSet *)
{
    const Sessao &s = sessao();
    const auto r = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR FROM USUARIOS_ACESSO WHERE CODUSU= ? AND TABELA= ?"),
        {s.CodUsuario, tabela});
    bool result = true;
    if (s.NivelUsuario < 9 && !r.rows.empty()) {
        static const char *const mensagens[] = {
            "Seu Nível de usuário não permite incluir registro nesta tabela",
            "Seu Nível de usuário não permite alterar registro nesta tabela",
            "Seu Nível de usuário não permite excluir registro nesta tabela",
            "Seu Nível de usuário não permite Imprimir este relatório",
        };
        if (operacao >= 0 && operacao <= 3 && r.rows[0][size_t(operacao)].toLongLong() == 1) {
            ShowMessage(QString::fromUtf8(mensagens[operacao]));
            result = false;
        }
    }
    ClientDataSet &catalogo = *CDS_TabSistema;
    catalogo.close();
    catalogo.open();
    catalogo.setIndexFieldNames(QStringLiteral("NOME"));
    catalogo.findKey({tabela});
    return result;
}

TDadosTerc::TDadosTerc(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("DadosTerc"), parent)
{
    auto set = [](ClientDataSet *&cds, DataSource *&ds, Chain c) {
        cds = c.cds;
        ds = c.ds;
    };
    using M = UpdateMode;
    set(CDS_GruCNAE, DS_GruCNAE,
        chain(QStringLiteral("GruCNAE"), dados.TOLV_OUT, QStringLiteral("SELECT * FROM GRU_CNAE"),
              QStringLiteral("GRU_CNAE"), QString(), M::WhereAll));
    set(CDS_TabCNAE, DS_TabCNAE,
        chain(QStringLiteral("TabCNAE"), dados.TOLV_OUT, QStringLiteral("SELECT * FROM TAB_CNAE"),
              QStringLiteral("TAB_CNAE"), QString(), M::WhereAll));
    set(CDS_GruCBORais, DS_GruCBORais,
        chain(QStringLiteral("GruCBORais"), dados.TOLV_OUT,
              QStringLiteral("SELECT * FROM CBORAIS WHERE GRUPO = '00' order by codcbo"), QStringLiteral("CBORAIS"),
              QString(), M::WhereAll));
    set(CDS_CboRais, DS_CboRais,
        chain(QStringLiteral("CboRais"), dados.TOLV_OUT, QStringLiteral("SELECT * FROM CBORAIS"),
              QStringLiteral("CBORAIS"), QString(), M::WhereAll));
    set(CDS_NatJuridica, DS_NatJuridica,
        chain(QStringLiteral("NatJuridica"), dados.TOLV_OUT, QStringLiteral("SELECT * FROM TAB_NATUREZA"),
              QStringLiteral("TAB_NATUREZA"), QString(), M::WhereAll));
    instalaRegrasTerc(*this);
}

TDadosTerc::~TDadosTerc()
{
    if (DadosTerc == this)
        DadosTerc = nullptr;
}

} // namespace zuzaz
