#include "ListasOutroSistema.h"

#include "tools/ImportaOutroSistema.h"
#include "tools/LancaOutroSistema.h"

#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

ClientDataSet *lista(QObject *dono, const char *nome, db::Connection *con, const char *sql)
{
    auto *d = new ClientDataSet(S(nome), dono);
    d->setConnection(con);
    d->setCommandText(S(sql));
    return d;
}

// The other system's items of a record (as the imports read them): events 19 and 61 and
// what was not processed stay out; earnings before deductions, each in event order.
const char *const SqlItensOutro =
    "SELECT E.COD_EVENTO, E.NOME, CASE WHEN E.TP_EVENTO = 'P' THEN '0' WHEN E.TP_EVENTO = 'D' THEN '1' END AS TIPO, "
    "I.REFERENCIA, I.VR_PROCESSADO, I.INC_INSS, I.FERIAS, I.COD_FUNC, I.ID_REMESSA "
    "FROM FPFICHA_EVENTO I JOIN FPEVENTO E ON E.ID_EVENTO = I.ID_EVENTO "
    "WHERE I.COD_FUNC = :WCOD AND I.ID_REMESSA = :WREM AND I.VR_PROCESSADO > 0 AND E.COD_EVENTO <> 61 AND E.COD_EVENTO <> 19 "
    "ORDER BY 3, E.COD_EVENTO";

// This system's history items of an employee's month, in the company.
const char *const SqlItensNossos =
    "SELECT R.CODRDE, T.DESCRICAO, R.TIPORDE, R.QUANT, R.VALOR, R.VALREM, R.VALDES, R.OBSERVACAO, R.MATFUN "
    "FROM RDEGERAL R LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
    "WHERE R.MATFUN = :WMAT AND R.EMPRESA = :WEMP AND R.MESANO = :WMES ORDER BY R.CODRDE, R.TIPORDE";

QDate primeiroDia(int mes, int ano) { return QDate(ano, mes, 1); }
QDate ultimoDia(int mes, int ano) { return QDate(ano, mes, QDate(ano, mes, 1).daysInMonth()); }

} // namespace

ListasOutroSistema::ListasOutroSistema(db::Connection *nosso, QObject *parent)
    : QObject(parent)
    , m_nosso(nosso)
{
    Remessa = lista(this, "Remessa", nullptr,
                    "SELECT ID_REMESSA, MES_PROC, ANO_PROC FROM FPREMESSA WHERE MES_PROC = :WM AND ANO_PROC = :WA ORDER BY ID_REMESSA");
    Zuzaz_CDS = lista(this, "Zuzaz_CDS", nullptr,
                      "SELECT F.ID_REMESSA, TRIM(U.NRO_CPF) AS NRO_CPF, F.COD_FUNC, U.NOME, F.PROVENTOS, F.DESCONTOS, F.LIQUIDO, "
                      "F.SAL_FAM, F.BASE_INSS, F.BASE_IRRF, U.DTA_ADM "
                      "FROM FPFICHAF F JOIN FPFUNC U ON U.COD_FUNC = F.COD_FUNC WHERE F.ID_REMESSA = :WREM ORDER BY U.NOME, F.COD_FUNC");
    RemDesc = lista(this, "RemDesc", nullptr, SqlItensOutro);
    RemDesc->setMasterSource(Zuzaz_CDS, S("COD_FUNC;ID_REMESSA"), S("WCOD;WREM"));
    Ferias = lista(this, "Ferias", nullptr,
                   "SELECT DTA_INI_GOZO, DTA_FIN_GOZO, NR_DIAS_FERIAS FROM FPFERIAS WHERE ID_REMESSA = :WREM AND COD_FUNC = :WCOD "
                   "ORDER BY DTA_INI_GOZO");
    Ferias->setMasterSource(Zuzaz_CDS, S("COD_FUNC;ID_REMESSA"), S("WCOD;WREM"));
    Rescis = lista(this, "Rescis", nullptr,
                   "SELECT DTA_DEMISSAO FROM FPRESCISAO WHERE ID_REMESSA = :WREM AND COD_FUNC = :WCOD");
    Rescis->setMasterSource(Zuzaz_CDS, S("COD_FUNC;ID_REMESSA"), S("WCOD;WREM"));

    Folha_CDS = lista(this, "Folha_CDS", m_nosso,
                      "SELECT F.MATFUN, TRIM(U.CPF) AS CPF, COALESCE(U.NOME, F.NOME) AS NOME, F.BRUTO, F.DESCTO, F.LIQUIDO, F.STATUS "
                      "FROM FOLGERAL F LEFT JOIN FUNCIONARIOS U ON U.CODIGO = F.MATFUN AND U.EMP = F.EMPRESA "
                      "WHERE F.EMPRESA = :WEMP AND F.MESANO = :WMES ORDER BY 3, 1");
    RdeGeral_CDS = lista(this, "RdeGeral_CDS", m_nosso, SqlItensNossos);
    RdeGeral_CDS->setMasterSource(Folha_CDS, S("MATFUN"), S("WMAT"));

    Rescisao = lista(this, "Rescisao", nullptr,
                     "SELECT R.COD_FUNC, TRIM(U.NRO_CPF) AS NRO_CPF, U.NOME, R.DTA_DEMISSAO, M.MES_PROC, M.ANO_PROC, R.ID_REMESSA "
                     "FROM FPRESCISAO R JOIN FPFUNC U ON U.COD_FUNC = R.COD_FUNC JOIN FPREMESSA M ON M.ID_REMESSA = R.ID_REMESSA "
                     "WHERE R.DTA_DEMISSAO >= :WDI AND R.DTA_DEMISSAO <= :WDF ORDER BY U.NOME, R.COD_FUNC");
    RemDescRes = lista(this, "RemDescRes", nullptr, SqlItensOutro);
    RemDescRes->setMasterSource(Rescisao, S("COD_FUNC;ID_REMESSA"), S("WCOD;WREM"));
    Rescisoes_CDS = lista(this, "Rescisoes_CDS", m_nosso,
                          "SELECT R.CODIGO, TRIM(U.CPF) AS CPF, U.NOME, R.VIARES, R.SAIDA, R.DATA_PAG_VERBAS, R.BRUTO, R.DESCTO, R.LIQUIDO "
                          "FROM RESCISOES R LEFT JOIN FUNCIONARIOS U ON U.CODIGO = R.CODIGO AND U.EMP = R.EMPRESA "
                          "WHERE R.EMPRESA = :WEMP AND R.SAIDA >= :WDI AND R.SAIDA <= :WDF ORDER BY 3, 1, 4");
    RdeRes_CDS = lista(this, "RdeRes_CDS", m_nosso,
                       "SELECT D.CODRDE, T.DESCRICAO, D.QUANT, D.VALOR, D.VALREM, D.VALDES, D.CODIGO, D.VIARES "
                       "FROM RDERES D LEFT JOIN TABREMDESC T ON T.CODIGO = D.CODRDE AND T.EMPRESA = D.EMPRESA "
                       "WHERE D.CODIGO = :WCOD AND D.EMPRESA = :WEMP AND D.VIARES = :WVIA ORDER BY D.CODRDE, D.TIPOLAN");
    RdeRes_CDS->setMasterSource(Rescisoes_CDS, S("CODIGO;VIARES"), S("WCOD;WVIA"));

    FeriasPer_CDS = lista(this, "FeriasPer_CDS", nullptr,
                          "SELECT V.COD_FUNC, U.NOME, V.DTA_INI_PER_AQUIS, V.DTA_FIN_PER_AQUIS, V.DTA_INI_GOZO, V.DTA_FIN_GOZO, "
                          "V.NR_DIAS_FERIAS, V.ID_REMESSA FROM FPFERIAS V JOIN FPFUNC U ON U.COD_FUNC = V.COD_FUNC "
                          "WHERE V.DTA_INI_GOZO >= :DI AND V.DTA_INI_GOZO <= :DF ORDER BY U.NOME, V.DTA_INI_GOZO");
    RemDescFer = lista(this, "RemDescFer", nullptr, SqlItensOutro);
    RemDescFer->setMasterSource(FeriasPer_CDS, S("COD_FUNC;ID_REMESSA"), S("WCOD;WREM"));
    ZuzazFer_CDS = new ClientDataSet(S("ZuzazFer_CDS"), this);
    ZuzazFer_CDS->addFieldDef(S("MATFUN"), FieldType::Integer);
    ZuzazFer_CDS->addFieldDef(S("NOME"), FieldType::String, 50);
    for (const char *c : {"BRUTO", "DESCTO", "LIQUIDO", "BINSS"})
        ZuzazFer_CDS->addFieldDef(S(c), FieldType::Currency);
    RdeGeralFer_CDS = lista(this, "RdeGeralFer_CDS", m_nosso, SqlItensNossos);
    RdeGeralFer_CDS->setMasterSource(ZuzazFer_CDS, S("MATFUN"), S("WMAT"));

    CDS_RdeTerc = lista(this, "CDS_RdeTerc", m_nosso,
                        "SELECT COD_OUTRO, DESCRICAO, TIPORDE, TIPO, NOSSOCOD, NOSSADESC FROM RDE_OUTROS "
                        "WHERE EMPRESA = :WEMP OR EMPRESA IS NULL ORDER BY COD_OUTRO, CODIGO");

    connect(Folha_CDS, &ClientDataSet::afterScrolled, this, [this] { localizaCpf(); });
}

ListasOutroSistema::~ListasOutroSistema() = default;

void ListasOutroSistema::setBancoOutro(db::Connection *outro)
{
    for (ClientDataSet *d : {Remessa, Zuzaz_CDS, RemDesc, Ferias, Rescis, Rescisao, RemDescRes, FeriasPer_CDS, RemDescFer}) {
        d->close();
        d->setConnection(outro);
    }
    m_outro = outro;
}

int ListasOutroSistema::abreMes(int empresa, int mes, int ano)
{
    for (ClientDataSet *d : {RdeGeral_CDS, Folha_CDS, RemDesc, Ferias, Rescis, Zuzaz_CDS, Remessa})
        d->close();
    int idRemessa = 0;
    if (m_outro) {
        Remessa->paramByName(S("WM")).setValue(mes);
        Remessa->paramByName(S("WA")).setValue(ano);
        Remessa->open();
        Remessa->first();
        idRemessa = Remessa->isEmpty() ? 0 : int(Remessa->fieldByName(S("ID_REMESSA")).asInteger());
        Zuzaz_CDS->paramByName(S("WREM")).setValue(idRemessa);
        Zuzaz_CDS->open();
        for (ClientDataSet *d : {RemDesc, Ferias, Rescis})
            d->open();
    }
    Folha_CDS->paramByName(S("WEMP")).setValue(empresa);
    Folha_CDS->paramByName(S("WMES")).setValue(MesAnoDoLancamento(mes, ano));
    RdeGeral_CDS->paramByName(S("WEMP")).setValue(empresa);
    RdeGeral_CDS->paramByName(S("WMES")).setValue(MesAnoDoLancamento(mes, ano));
    Folha_CDS->open();
    RdeGeral_CDS->open();
    localizaCpf();
    return idRemessa;
}

void ListasOutroSistema::abreRescisoes(int empresa, const QDate &de, const QDate &ate)
{
    for (ClientDataSet *d : {RdeRes_CDS, Rescisoes_CDS, RemDescRes, Rescisao})
        d->close();
    if (m_outro) {
        Rescisao->paramByName(S("WDI")).setValue(de);
        Rescisao->paramByName(S("WDF")).setValue(ate);
        Rescisao->open();
        RemDescRes->open();
    }
    Rescisoes_CDS->paramByName(S("WEMP")).setValue(empresa);
    Rescisoes_CDS->paramByName(S("WDI")).setValue(de);
    Rescisoes_CDS->paramByName(S("WDF")).setValue(ate);
    RdeRes_CDS->paramByName(S("WEMP")).setValue(empresa);
    Rescisoes_CDS->open();
    RdeRes_CDS->open();
}

void ListasOutroSistema::abreFerias(int empresa, int mes, int ano)
{
    Q_UNUSED(empresa);  // the other database holds one company
    RemDescFer->close();
    FeriasPer_CDS->close();
    if (!m_outro)
        return;
    FeriasPer_CDS->paramByName(S("DI")).setValue(primeiroDia(mes, ano));
    FeriasPer_CDS->paramByName(S("DF")).setValue(ultimoDia(mes, ano));
    FeriasPer_CDS->open();
    RemDescFer->open();
}

void ListasOutroSistema::mostraResumoFerias(int empresa, int mes, int ano, const QList<ResumoFeriasOutroSistema> &resumo)
{
    RdeGeralFer_CDS->close();
    ZuzazFer_CDS->close();
    ZuzazFer_CDS->createDataSet();
    ZuzazFer_CDS->disableControls();
    for (const ResumoFeriasOutroSistema &r : resumo) {
        ZuzazFer_CDS->append();
        ZuzazFer_CDS->fieldByName(S("MATFUN")).setValue(r.matFun);
        ZuzazFer_CDS->fieldByName(S("NOME")).setValue(r.nome.left(50));
        ZuzazFer_CDS->fieldByName(S("BRUTO")).setAsCurrency(r.bruto);
        ZuzazFer_CDS->fieldByName(S("DESCTO")).setAsCurrency(r.descto);
        ZuzazFer_CDS->fieldByName(S("LIQUIDO")).setAsCurrency(r.liquido);
        ZuzazFer_CDS->fieldByName(S("BINSS")).setAsCurrency(r.baseInss);
        ZuzazFer_CDS->post();
    }
    ZuzazFer_CDS->mergeChangeLog();
    ZuzazFer_CDS->enableControls();
    ZuzazFer_CDS->first();
    RdeGeralFer_CDS->paramByName(S("WEMP")).setValue(empresa);
    RdeGeralFer_CDS->paramByName(S("WMES")).setValue(MesAnoDoLancamento(mes, ano));
    RdeGeralFer_CDS->open();
}

void ListasOutroSistema::abreEventos(int empresa)
{
    CDS_RdeTerc->close();
    CDS_RdeTerc->paramByName(S("WEMP")).setValue(empresa);
    CDS_RdeTerc->open();
}

bool ListasOutroSistema::localizaCpf()
{
    if (!Folha_CDS->active() || Folha_CDS->isEmpty() || !Zuzaz_CDS->active())
        return false;
    const QString cpf = Folha_CDS->fieldByName(S("CPF")).asString().trimmed();
    return !cpf.isEmpty() && Zuzaz_CDS->locate(S("NRO_CPF"), {cpf});
}

void ListasOutroSistema::fecha()
{
    for (ClientDataSet *d : {RemDesc, Ferias, Rescis, Zuzaz_CDS, Remessa, RdeGeral_CDS, Folha_CDS, RemDescRes, Rescisao, RdeRes_CDS,
                             Rescisoes_CDS, RemDescFer, FeriasPer_CDS, RdeGeralFer_CDS, ZuzazFer_CDS, CDS_RdeTerc})
        d->close();
}

} // namespace zuzaz
