#include "ESocialDM.h"

#include "EstadoESocial.h"
#include "data/Dados.h"
#include "data/Sessao.h"

#include <QDateTime>

namespace zuzaz {

TDM_ESocial *DM_ESocial = nullptr;

TDM_ESocial::TDM_ESocial(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("DM_ESocial"), parent)
    , m_dados(dados)
{
    auto set = [](ClientDataSet *&cds, DataSource *&ds, Chain c) {
        cds = c.cds;
        ds = c.ds;
    };
    auto cadeia = [&](ClientDataSet *&cds, DataSource *&ds, const QString &nome, const QString &sql,
                      const QString &tabela, const QString &chave) {
        QString dsNome = nome;
        dsNome.replace(QLatin1String("_CDS"), QLatin1String("_DS"));
        set(cds, ds, namedChain(nome, dsNome, dados.TOLV, sql, tabela, chave));
    };
    cadeia(TB03_CDS, TB03_DS, QStringLiteral("TB03_CDS"), QStringLiteral("select * from TB03_NATRUB"),
           QStringLiteral("TB03_NATRUB"), QStringLiteral("TB03_COD"));
    cadeia(TB19_CDS, TB19_DS, QStringLiteral("TB19_CDS"), QStringLiteral("select * from TB19_MOTDESL"),
           QStringLiteral("TB19_MOTDESL"), QStringLiteral("TB19_COD"));
    cadeia(Incid_CDS, Incid_DS, QStringLiteral("Incid_CDS"),
           QStringLiteral("select * from TAB_INCIDENCIAS where INCID_SIGLA = :wid order by INCID_ID"),
           QStringLiteral("TAB_INCIDENCIAS"), QStringLiteral("INCID_ID"));
    cadeia(ES1010_CDS, ES1010_DS, QStringLiteral("ES1010_CDS"), QStringLiteral("select * from ES_1010"),
           QStringLiteral("ES_1010"), QStringLiteral("ID"));
    cadeia(Eventos_CDS, Eventos_DS, QStringLiteral("Eventos_CDS"), QStringLiteral("select * from EVENTOS"),
           QStringLiteral("EVENTOS"), QStringLiteral("ID_EVENTO"));
    cadeia(TabRdeProc_CDS, TabRdeProc_DS, QStringLiteral("TabRdeProc_CDS"),
           QStringLiteral("select * from TABREMDESC_PROC where CODRDE = :WCOD"), QStringLiteral("TABREMDESC_PROC"),
           QStringLiteral("CODIGO"));
    cadeia(Controle_CDS, Controle_DS, QStringLiteral("Controle_CDS"), QStringLiteral("select * from ES_CONTROLE"),
           QStringLiteral("ES_CONTROLE"), QStringLiteral("CODIGO"));
    cadeia(ControleRet_CDS, ControleRet_DS, QStringLiteral("ControleRet_CDS"),
           QStringLiteral("select r.*, t.DESC_RETORNO, t.DESC_RESUMIDA from ES_CONTROLERET r "
                          "left join TAB_RETORNO t on t.COD_RETORNO = r.COD_RETORNO where r.ID_CONTROLE = :wid "
                          "order by r.CODIGO"),
           QStringLiteral("ES_CONTROLERET"), QStringLiteral("CODIGO"));
    cadeia(Retorno_CDS, Retorno_DS, QStringLiteral("Retorno_CDS"), QStringLiteral("select * from TAB_RETORNO"),
           QStringLiteral("TAB_RETORNO"), QStringLiteral("CODIGO"));
    CDS_Geral = new ClientDataSet(QStringLiteral("CDS_Geral"), this);
    CDS_Geral->setConnection(&dados.TOLV.connection());
    DS_Geral = new DataSource(CDS_Geral, this);
    DS_Geral->setObjectName(QStringLiteral("DS_Geral"));

    // The text shown for a stored code; any other value shows as empty.
    auto textos = [](QList<QPair<QString, QString>> pares) {
        return [pares](const Field &f) {
            const QString v = f.asString();
            for (const auto &p : pares)
                if (p.first == v)
                    return p.second;
            return QString();
        };
    };
    TabRdeProc_CDS->persistentField(QStringLiteral("TIPO_PROC")).onGetText =
        textos({{QStringLiteral("0"), QStringLiteral("INSS")},
                {QStringLiteral("1"), QStringLiteral("IRRF")},
                {QStringLiteral("2"), QStringLiteral("FGTS")},
                {QStringLiteral("3"), QStringLiteral("C Sindical")}});
    Eventos_CDS->persistentField(QStringLiteral("TIPO_EVENTO")).onGetText =
        textos({{QStringLiteral("0"), QStringLiteral("Iniciais      ")},
                {QStringLiteral("1"), QStringLiteral("Não Periodicos")},
                {QStringLiteral("2"), QStringLiteral("Periodicos    ")}});
    Eventos_CDS->persistentField(QStringLiteral("SIT_ES")).onGetText =
        textos({{QStringLiteral("1"), QStringLiteral("A Enviar")}, {QStringLiteral("2"), QStringLiteral("Enviado ")}});

    Controle_CDS->persistentField(QStringLiteral("SIT_ES")).setDefaultValue(QStringLiteral("0"));
    Controle_CDS->persistentField(QStringLiteral("DATA_ENV")).setEditMask(QStringLiteral("!99/99/0000;1;_"));
    Controle_CDS->persistentField(QStringLiteral("HORA_ENV")).setEditMask(QStringLiteral("!90:00;1;_"));
    Controle_CDS->persistentField(QStringLiteral("MESANO")).setEditMask(QStringLiteral("00/0000;0;_"));
}

TDM_ESocial::~TDM_ESocial()
{
    if (DM_ESocial == this)
        DM_ESocial = nullptr;
}

void TDM_ESocial::GravaCabecalho(const QString &secao)
{
    QString cnpj;
    ClientDataSet *empresa = m_dados.CDS_Empresa;
    if (empresa && empresa->active() && !empresa->isEmpty()
        && empresa->fieldByName(QStringLiteral("CODIGO")).asInteger() == sessao().CodEmpresa) {
        cnpj = empresa->fieldByName(QStringLiteral("CNPJ")).asString();
    } else {
        const auto r = m_dados.TOLV.connection().execute(QStringLiteral("select CNPJ from EMPRESA where CODIGO = ?"),
                                                         {sessao().CodEmpresa});
        if (!r.rows.empty())
            cnpj = r.rows[0][0].toString();
    }
    const EstadoESocial &e = estadoESocial();
    gravaCabecalhoEvento(Arquivo, secao, e.wModoLancamento, e.wVerProc, cnpj);
}

void TDM_ESocial::GravaControle(const QString &mesAno, const QString &nomeXml, const QString &arquivo,
                                const QString &protocolo, const QString &evento, int matFun)
{
    ClientDataSet &c = *Controle_CDS;
    if (!c.active())
        c.open();
    const QDateTime agora = QDateTime::currentDateTime();
    c.append();
    c.fieldByName(QStringLiteral("ARQUIVO")).setAsString(arquivo);
    c.fieldByName(QStringLiteral("EVENTO")).setAsString(evento);
    c.fieldByName(QStringLiteral("DATA_ENV")).setAsDate(agora.date());
    c.fieldByName(QStringLiteral("HORA_ENV")).setAsTime(QTime(agora.time().hour(), agora.time().minute(),
                                                              agora.time().second()));
    c.fieldByName(QStringLiteral("NOME_XML")).setAsString(nomeXml);
    c.fieldByName(QStringLiteral("PROTOCOLO")).setAsString(protocolo);
    c.fieldByName(QStringLiteral("MATFUN")).setAsInteger(matFun);
    c.fieldByName(QStringLiteral("PERAPUR")).setAsString(QString());
    c.fieldByName(QStringLiteral("RETORNO")).setAsString(estadoESocial().Memo1);
    c.fieldByName(QStringLiteral("MESANO")).setAsString(mesAno);
    c.fieldByName(QStringLiteral("CODUSU")).setAsInteger(sessao().CodUsuario);
    c.post();
    c.applyUpdates(0);
    c.refresh();
    c.last();
}

} // namespace zuzaz
