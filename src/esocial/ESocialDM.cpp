#include "ESocialDM.h"

#include "EstadoESocial.h"
#include "EventoS1000.h"
#include "EventoS1005.h"
#include "EventoS1010.h"
#include "EventoS1020.h"
#include "EventoS1070.h"
#include "EventoS1202.h"
#include "CamposEvento.h"
#include "TextosCodigo.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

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
    set(TB03_CDS, TB03_DS,
        namedChain(QStringLiteral("TB03_CDS"), QStringLiteral("TB03_DS"), dados.TOLV,
                   QStringLiteral("select * from TB03_NATRUB"), QStringLiteral("TB03_NATRUB"),
                   QStringLiteral("TB03_COD")));
    set(TB19_CDS, TB19_DS,
        namedChain(QStringLiteral("TB19_CDS"), QStringLiteral("TB19_DS"), dados.TOLV,
                   QStringLiteral("select * from TB19_MOTDESL"), QStringLiteral("TB19_MOTDESL"),
                   QStringLiteral("TB19_COD")));
    set(Incid_CDS, Incid_DS,
        namedChain(QStringLiteral("Incid_CDS"), QStringLiteral("Incid_DS"), dados.TOLV,
                   QStringLiteral("select * from TAB_INCIDENCIAS where INCID_SIGLA = :wid order by INCID_ID"),
                   QStringLiteral("TAB_INCIDENCIAS"), QStringLiteral("INCID_ID")));
    set(ES1010_CDS, ES1010_DS,
        namedChain(QStringLiteral("ES1010_CDS"), QStringLiteral("ES1010_DS"), dados.TOLV,
                   QStringLiteral("select * from ES_1010"), QStringLiteral("ES_1010"), QStringLiteral("ID")));

    // The code tables: dataset prefix, table, key.
    auto tabela = [&](ClientDataSet *&cds, DataSource *&ds, const char *prefixo, const char *nome, const char *chave) {
        const QString p = QString::fromLatin1(prefixo);
        const QString t = QString::fromLatin1(nome);
        set(cds, ds,
            namedChain(p + QStringLiteral("_CDS"), p + QStringLiteral("_DS"), dados.TOLV,
                       QStringLiteral("select * from ") + t, t, QString::fromLatin1(chave)));
    };
    tabela(TB01_CDS, TB01_DS, "TB01", "TB01_CATEGORIA", "TB01CAT_COD");
    tabela(TB04_CDS, TB04_DS, "TB04", "TB04_FPAS", "TB04_ID");
    tabela(TB06_CDS, TB06_DS, "TB06", "TB06_PAISES", "TB06_COD");
    tabela(TB07_CDS, TB07_DS, "TB07", "TB07_TIPODEP", "TB07_COD");
    tabela(TB08_CDS, TB08_DS, "TB08", "TB08_CLASTRIB", "TB08_COD");
    tabela(TB10_CDS, TB10_DS, "TB10", "TB10_TLT", "TB10_COD");
    tabela(TB11_CDS, TB11_DS, "TB11", "TB11_CTCT", "TB11_COD");
    tabela(TB12_CDS, TB12_DS, "TB12", "TB12_COMP", "TB12_COD");
    tabela(TB13_CDS, TB13_DS, "TB13", "TB13_PARTE_CORPO", "TB13_COD");
    tabela(TB14_CDS, TB14_DS, "TB14", "TB14_AGENTE", "TB14_COD");
    tabela(TB15_CDS, TB15_DS, "TB15", "TB15_AGENTE", "TB15_COD");
    tabela(TB16_CDS, TB16_DS, "TB16", "TB16_SGAT", "TB16_COD");
    tabela(TB17_CDS, TB17_DS, "TB17", "TB17_NATLESAO", "TB17_COD");
    tabela(TB18_CDS, TB18_DS, "TB18", "TB18_MOTAFT", "TB18_COD");
    tabela(TB20_CDS, TB20_DS, "TB20", "TB20_TPLOG", "TB20_COD");
    tabela(TB21_CDS, TB21_DS, "TB21", "TB21_NATJUR", "TB21_COD");
    tabela(TB22_CDS, TB22_DS, "TB22", "TB22_COMPFPAS", "TB22_COD");
    tabela(TB23_CDS, TB23_DS, "TB23", "TB23_FRISCO", "TB23_COD");
    tabela(TB23GR_CDS, TB23GR_DS, "TB23GR", "TB23_GRUPO", "TB23_IDGR");
    tabela(TB24_CDS, TB24_DS, "TB24", "TB24_CODAT", "TB24_COD");
    tabela(TB25_CDS, TB25_DS, "TB25", "TB25_TBPREV", "TB25_COD");
    tabela(TB26_CDS, TB26_DS, "TB26", "TB26_MCBPREV", "TB26_COD");
    tabela(TB27_CDS, TB27_DS, "TB27", "TB27_PROGDIAG", "TB27_COD");

    set(TB04_Alq_CDS, TB04_Alq_DS,
        namedChain(QStringLiteral("TB04_Alq_CDS"), QStringLiteral("TB04_Alq_DS"), dados.TOLV,
                   QStringLiteral("select * from TB04_FPASALQ where TB04_IDFPAS = :wid"), QStringLiteral("TB04_FPASALQ"),
                   QStringLiteral("TB04_IDALQ")));
    TB04_Alq_CDS->setMasterSource(TB04_CDS, QStringLiteral("TB04_ID"), QStringLiteral("wid"));
    set(Tabelas_CDS, Tabelas_DS,
        namedChain(QStringLiteral("Tabelas_CDS"), QStringLiteral("Tabelas_DS"), dados.TOLV,
                   QStringLiteral("select * from TABELAS where ativa='S'"), QStringLiteral("TABELAS"),
                   QStringLiteral("ID_TABELA")));
    set(ES1070_CDS, ES1070_DS,
        namedChain(QStringLiteral("ES1070_CDS"), QStringLiteral("ES1070_DS"), dados.TOLV,
                   QStringLiteral("select * from TAB_ES1070"), QStringLiteral("TAB_ES1070"), QStringLiteral("CODIGO")));

    set(TabLotTrib_CDS, TabLotTrib_DS,
        namedChain(QStringLiteral("TabLotTrib_CDS"), QStringLiteral("TabLotTrib_DS"), dados.TOLV,
                   QStringLiteral("select * from TAB_LOTTRIB where EMPRESA = :wemp order by CODIGO"),
                   QStringLiteral("TAB_LOTTRIB"), QStringLiteral("CODIGO")));

    auto cadeia = [&](ClientDataSet *&cds, DataSource *&ds, const QString &nome, const QString &sql,
                      const QString &tabela, const QString &chave) {
        QString dsNome = nome;
        dsNome.replace(QLatin1String("_CDS"), QLatin1String("_DS"));
        set(cds, ds, namedChain(nome, dsNome, dados.TOLV, sql, tabela, chave));
    };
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
    // Reached by their names (X_CDS, X_DS): the foreign worker's conditions (TB_ESTRANG:
    // CODIGO, DESCRICAO), the tax allocation units of the company (TAB_LOTTRIB of wemp:
    // CODIGO, DESCRICAO, ES1020_10), the employee's S-2240 risk periods (ES_2240 of
    // wmatfun and wemp, by DATA_INI), the work environments and the harmful agents of one period
    // (ES_2240AMBIENTE, ES_2240AGENTE of wid).
    auto porNome = [&](const QString &nome, const QString &sql, const QString &tabela) {
        QString dsNome = nome;
        dsNome.replace(QLatin1String("_CDS"), QLatin1String("_DS"));
        namedChain(nome, dsNome, dados.TOLV, sql, tabela, QStringLiteral("CODIGO"));
    };
    porNome(QStringLiteral("TbEstrang_CDS"), QStringLiteral("select * from TB_ESTRANG order by CAST(CODIGO AS INTEGER)"),
            QStringLiteral("TB_ESTRANG"));
    porNome(QStringLiteral("TabLotTrib_CDS"),
            QStringLiteral("select * from TAB_LOTTRIB where EMPRESA = :wemp order by CODIGO"),
            QStringLiteral("TAB_LOTTRIB"));
    // A period written before the table kept the company is one of its employee's company.
    porNome(QStringLiteral("ES2240_CDS"),
            QStringLiteral("select * from ES_2240 where MATFUN = :wmatfun and (EMPRESA = :wemp or EMPRESA is null) "
                           "order by DATA_INI, CODIGO"),
            QStringLiteral("ES_2240"));
    porNome(QStringLiteral("ES2240Amb_CDS"),
            QStringLiteral("select * from ES_2240AMBIENTE where ID_2240 = :wid order by CODIGO"),
            QStringLiteral("ES_2240AMBIENTE"));
    porNome(QStringLiteral("ES2240Ag_CDS"),
            QStringLiteral("select * from ES_2240AGENTE where ID_2240 = :wid order by CODIGO"),
            QStringLiteral("ES_2240AGENTE"));
    criaAmbientes(dados);
    CDS_Geral = new ClientDataSet(QStringLiteral("CDS_Geral"), this);
    CDS_Geral->setConnection(&dados.TOLV.connection());
    DS_Geral = new DataSource(CDS_Geral, this);
    DS_Geral->setObjectName(QStringLiteral("DS_Geral"));

    const auto textos = textosDoCodigo;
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

    TabLotTrib_CDS->persistentField(QStringLiteral("SIT_ES")).onGetText =
        textos({{QStringLiteral("0"), QStringLiteral("A Enviar")},
                {QStringLiteral("1"), QStringLiteral("Não Enviar")},
                {QStringLiteral("2"), QStringLiteral("Enviado")},
                {QStringLiteral("3"), QStringLiteral("Aceito")}});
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

TDM_ESocial::Empregador TDM_ESocial::empregadorAtual()
{
    Empregador emp;
    emp.codigo = sessao().CodEmpresa;
    ClientDataSet *empresa = m_dados.CDS_Empresa;
    if (empresa && empresa->active() && !empresa->isEmpty()
        && empresa->fieldByName(QStringLiteral("CODIGO")).asInteger() == sessao().CodEmpresa) {
        emp.cnpj = empresa->fieldByName(QStringLiteral("CNPJ")).asString();
        emp.nome = empresa->fieldByName(QStringLiteral("RSOCIAL")).asString().trimmed();
        if (emp.nome.isEmpty())
            emp.nome = empresa->fieldByName(QStringLiteral("NOME")).asString().trimmed();
    } else {
        const auto r = m_dados.TOLV.connection().execute(
            QStringLiteral("select CNPJ, coalesce(nullif(trim(RSOCIAL), ''), NOME) from EMPRESA where CODIGO = ?"),
            {sessao().CodEmpresa});
        if (!r.rows.empty()) {
            emp.cnpj = r.rows[0][0].toString();
            emp.nome = r.rows[0][1].toString().trimmed();
        }
    }
    return emp;
}

void TDM_ESocial::GravaCabecalho(const QString &secao)
{
    const EstadoESocial &e = estadoESocial();
    gravaCabecalhoEvento(Arquivo, secao, e.wModoLancamento, empregadorAtual().cnpj);
}

void TDM_ESocial::confereEmpregador(RecusaEvento &recusa)
{
    // ideEmpregador/nrInsc of every table event: S-1000 took the employer by it, so a
    // missing, repeated-digit or wrong number is refused before anything is written.
    const Empregador emp = empregadorAtual();
    QStringList documentos;
    confereInscricaoEmpregador(documentos, emp.cnpj, QStringLiteral("CNPJ da empresa"));
    FaltasEvento f;
    for (const QString &d : documentos)
        f.problema(QStringLiteral("informe ") + d + QStringLiteral(" no cadastro da empresa"));
    recusa.registra(QStringLiteral("Empresa ") + QString::number(emp.codigo)
                        + (emp.nome.isEmpty() ? QString() : QStringLiteral(" - ") + emp.nome),
                    f);
}

bool TDM_ESocial::GeraS1010(ClientDataSet &tabRde)
{
    const QString prefixo = prefixoEmpresa();
    // The filter is set once: a caller walking the pending rows keeps its place.
    if (tabRde.filter() != QLatin1String("SIT_ES = '0'") || !tabRde.filtered()) {
        tabRde.setFilter(QStringLiteral("SIT_ES = '0'"));
        tabRde.setFiltered(true);
    }
    // Leiaute S-1.3, evtTabRubrica/infoRubrica: one rubric per event, required: the current
    // pending row; with nothing pending there is no event.
    if (!tabRde.active() || tabRde.isEmpty()) {
        ShowMessage(QStringLiteral("Evento S-1010 não gerado.\nNenhuma rubrica \"A Enviar\"."));
        return false;
    }
    RecusaEvento recusa(QStringLiteral("S-1010"));
    confereEmpregador(recusa);
    if (!recusa.confere())
        return false;
    QList<RubricaS1010> rubricas;
    {
        const RubricaS1010 r = rubricaDaLinha(tabRde);
        if (const QStringList faltas = faltasS1010(r); !faltas.isEmpty()) {
            ShowMessage(QStringLiteral("Rubrica ") + r.codigo.trimmed() + QStringLiteral(" - ") + r.descricao.trimmed()
                        + QStringLiteral(" não enviada (S-1010): informe ") + faltas.join(QStringLiteral(", "))
                        + QStringLiteral(" no cadastro da verba."));
            return false;
        }
        rubricas << r;
    }
    GravaCabecalho(QStringLiteral("[evtTabRubrica]"));
    gravaRubricasS1010(Arquivo, prefixo, rubricas);
    return true;
}

QString TDM_ESocial::prefixoEmpresa()
{
    const auto r = m_dados.TOLV.connection().execute(QStringLiteral("select COD_ES from EMPRESA where CODIGO = ?"),
                                                     {sessao().CodEmpresa});
    if (!r.rows.empty() && !r.rows[0][0].isNull())
        return r.rows[0][0].toString().trimmed();
    return QString();
}

bool TDM_ESocial::GeraS1000()
{
    ClientDataSet &emp = *m_dados.CDS_Empresa;
    if (!emp.active())
        emp.open();
    if (emp.isEmpty() || (emp.fieldByName(QStringLiteral("CODIGO")).asInteger() != sessao().CodEmpresa
                          && !emp.locate(QStringLiteral("CODIGO"), {sessao().CodEmpresa}))) {
        ShowMessage(QStringLiteral("Evento S-1000 não gerado.\nEmpresa ") + QString::number(sessao().CodEmpresa)
                    + QStringLiteral(" não encontrada no cadastro."));
        return false;
    }
    const EstadoESocial &e = estadoESocial();
    const EmpregadorS1000 empregador = empregadorDaLinha(emp);
    RecusaEvento recusa(QStringLiteral("S-1000"));
    recusa.registra(QStringLiteral("Empregador ") + empregador.nmRazao, faltasS1000(empregador, e.wModoLancamento));
    if (!recusa.confere())
        return false;
    gravaS1000(Arquivo, empregador, e.wModoLancamento, softwareHouseInstalacao(m_dados.TOLV.connection()));
    return true;
}

bool TDM_ESocial::GeraS1005(ClientDataSet &cadCei, QList<qint64> *enviados, int *restantes)
{
    const QString modo = estadoESocial().wModoLancamento;
    const QString filtroAnterior = cadCei.filter();
    const bool filtradoAntes = cadCei.filtered();
    QString pendentes = QStringLiteral("SIT_ES = '0'");
    if (filtradoAntes && !filtroAnterior.trimmed().isEmpty())
        pendentes = QStringLiteral("(") + filtroAnterior + QStringLiteral(") AND ") + pendentes;
    QList<EstabelecimentoS1005> linhas;
    if (!cadCei.active())
        cadCei.open();
    cadCei.setFilter(pendentes);
    cadCei.setFiltered(true);
    cadCei.first();
    while (!cadCei.eof()) {
        linhas << estabelecimentoDaLinha(cadCei);
        cadCei.next();
    }
    cadCei.setFilter(filtroAnterior);
    cadCei.setFiltered(filtradoAntes);
    cadCei.first();

    // Leiaute S-1.3, evtTabEstab/infoEstab: required; with nothing pending there is no event.
    if (linhas.isEmpty()) {
        ShowMessage(QStringLiteral("Evento S-1005 não gerado.\nNenhum estabelecimento \"A Enviar\"."));
        return false;
    }
    RecusaEvento recusa(QStringLiteral("S-1005"));
    confereEmpregador(recusa);
    for (const EstabelecimentoS1005 &l : linhas)
        recusa.registra(QStringLiteral("Estabelecimento ") + (l.nrInsc.isEmpty() ? l.nome : l.nrInsc),
                        faltasS1005(l, modo));
    if (!recusa.confere())
        return false;
    GravaCabecalho(QStringLiteral("[evtTabEstab]"));
    // One establishment per event (leiaute S-1.3, evtTabEstab/infoEstab: occurrence 1): the
    // first pending one; the next goes in the next send.
    gravaEstabelecimentoS1005(Arquivo, linhas.first(), modo);
    if (enviados)
        *enviados << linhas.first().codigo;
    if (restantes)
        *restantes = int(linhas.size()) - 1;
    return true;
}

bool TDM_ESocial::GeraS1020(ClientDataSet &lotacoes)
{
    if (!lotacoes.active() || lotacoes.isEmpty()) {
        ShowMessage(QStringLiteral("Evento S-1020 não gerado.\nNenhuma lotação tributária selecionada."));
        return false;
    }
    const QString modo = estadoESocial().wModoLancamento;
    const LotacaoS1020 l = lotacaoDaLinha(lotacoes, prefixoEmpresa());
    RecusaEvento recusa(QStringLiteral("S-1020"));
    confereEmpregador(recusa);
    recusa.registra(QStringLiteral("Lotação ") + QString::number(l.codigo) + QStringLiteral(" - ") + l.descricao,
                    faltasS1020(l, modo));
    if (!recusa.confere())
        return false;
    GravaCabecalho(QStringLiteral("[evtTabLotacao]"));
    gravaLotacaoS1020(Arquivo, l, modo);
    return true;
}

bool TDM_ESocial::GeraS1070(ClientDataSet &processos)
{
    if (!processos.active() || processos.isEmpty()) {
        ShowMessage(QStringLiteral("Evento S-1070 não gerado.\nNenhum processo selecionado."));
        return false;
    }
    const QString modo = estadoESocial().wModoLancamento;
    const ProcessoS1070 p = processoDaLinha(processos);
    RecusaEvento recusa(QStringLiteral("S-1070"));
    confereEmpregador(recusa);
    recusa.registra(QStringLiteral("Processo ") + QString::number(p.codigo)
                        + (p.nrProc.isEmpty() ? QString() : QStringLiteral(" (") + p.nrProc + QLatin1Char(')')),
                    faltasS1070(p, modo));
    if (!recusa.confere())
        return false;
    GravaCabecalho(QStringLiteral("[evtTabProcesso]"));
    gravaProcessoS1070(Arquivo, p, modo);
    return true;
}

bool TDM_ESocial::GeraS1200(const EventoS1200 &evento)
{
    gravaS1200(Arquivo, evento);
    return true;
}

bool TDM_ESocial::GeraS1202(const EventoS1200 &evento)
{
    gravaS1202(Arquivo, evento);
    return true;
}

bool TDM_ESocial::GeraS3000(const EventoS3000 &evento)
{
    gravaS3000(Arquivo, evento);
    return true;
}

int TDM_ESocial::GravaControle(const QString &mesAno, const QString &nomeXml, const QString &arquivo,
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
    // The write brings back the row as stored (its code from the generator, the
    // defaults): it stays the current row without reading the whole log again, which
    // a batch would do once per employee over a log that grows with every send.
    const int codigo = int(c.fieldByName(QStringLiteral("CODIGO")).asInteger());
    c.last();
    return codigo;
}

void TDM_ESocial::GravaControleNaTransacao(db::Connection &conn, const QString &mesAno, const QString &nomeXml,
                                           const QString &arquivo, const QString &protocolo, const QString &evento,
                                           int matFun)
{
    // As the log dataset posts them: a text is cut to its column's width (ES_CONTROLE) and an
    // empty one is stored empty, not NULL; the time to the second.
    const auto texto = [](const QString &s, int largura) {
        return largura > 0 && s.size() > largura ? s.left(largura) : s.isNull() ? QStringLiteral("") : s;
    };
    const QDateTime agora = QDateTime::currentDateTime();
    const QTime hora(agora.time().hour(), agora.time().minute(), agora.time().second());
    // Sent at once, its answer inside the statement's message (a held write with a blob
    // would go alone, and cost a round trip more).
    conn.execute(QStringLiteral("insert into ES_CONTROLE (ARQUIVO, DATA_ENV, HORA_ENV, NOME_XML, PROTOCOLO, MATFUN, "
                                "MESANO, SIT_ES, PERAPUR, EVENTO, RETORNO, CODUSU) "
                                "values (?, ?, ?, ?, ?, ?, ?, '0', '', ?, ?, ?) returning CODIGO"),
                 {texto(arquivo, 6), agora.date(), hora, texto(nomeXml, 100), texto(protocolo, 40), matFun,
                  texto(mesAno, 6), texto(evento, 6), texto(estadoESocial().Memo1, 0), sessao().CodUsuario});
}

} // namespace zuzaz
