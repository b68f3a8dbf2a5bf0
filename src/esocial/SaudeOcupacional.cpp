#include "SaudeOcupacional.h"

#include "CamposEvento.h"
#include "ESocialDM.h"
#include "EstadoESocial.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <QHash>

namespace zuzaz {

namespace {

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QDate data(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDate();
}

QTime hora(const QVariant &v)
{
    return v.isNull() ? QTime() : v.toTime();
}

QString mesAnoDe(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("MMyyyy")) : QString();
}

struct Trabalhador {
    QString nome, cpf, pis, matricula, categoria, cnpj;
};

bool leTrabalhador(db::Connection &conn, int empresa, int matFun, Trabalhador &t)
{
    const auto r = conn.execute(QStringLiteral("select f.NOME, f.CPF, f.PIS, f.ES2200_108, f.ES2200_152, e.CNPJ "
                                               "from FUNCIONARIOS f left join EMPRESA e on e.CODIGO = f.EMP "
                                               "where f.CODIGO = ? and f.EMP = ?"),
                                {matFun, empresa});
    if (r.rows.empty())
        return false;
    const db::Row &x = r.rows.front();
    t.nome = texto(x[0]);
    t.cpf = texto(x[1]);
    t.pis = texto(x[2]);
    t.matricula = texto(x[3]);
    t.categoria = texto(x[4]);
    t.cnpj = x[5].isNull() ? QString() : x[5].toString();
    return true;
}

// The employer's CNPJ and the worker's CPF with their check digits, and his eSocial
// registration: what every health event identifies the link by.
void faltasDoTrabalhador(QStringList &f, const QString &cnpj, const QString &cpf, const QString &matricula)
{
    faltasDocumentosTrabalhador(f, cnpj, cpf);
    if (matricula.isEmpty())
        f << QStringLiteral("Matrícula eSocial do funcionário");
}

} // namespace

ProfissionalSaude leProfissional(db::Connection &conn, const QVariant &codigo)
{
    ProfissionalSaude p;
    if (codigo.isNull() || codigo.toInt() <= 0)
        return p;
    const auto r = conn.execute(QStringLiteral("select CPF, NIS, NOME, NR_ORGAO, UF_ORGAO, ORG_CLASSE from MEDICOS "
                                               "where CODIGO = ?"),
                                {codigo.toInt()});
    if (r.rows.empty())
        return p;
    const db::Row &x = r.rows.front();
    p.cpf = texto(x[0]);
    p.nis = texto(x[1]);
    p.nome = texto(x[2]);
    p.nrOC = texto(x[3]);
    p.ufOC = texto(x[4]);
    p.ideOC = codigoOrgaoClasse(texto(x[5]));
    return p;
}

bool leMonitoramentoS2220(db::Connection &conn, int empresa, int codigo, MonitoramentoS2220 &m, LeituraSaude &l)
{
    const auto r = conn.execute(QStringLiteral("select MATFUN, TIPO, DATA_ASO, RESULTADO, SIT_ES from S_2220 "
                                               "where CODIGO = ? and (EMPRESA = ? or EMPRESA is null)"),
                                {codigo, empresa});
    if (r.rows.empty())
        return false;
    const db::Row &x = r.rows.front();
    l.matFun = x[0].toInt();
    Trabalhador t;
    if (!leTrabalhador(conn, empresa, l.matFun, t))
        return false;
    l.nome = t.nome;
    l.situacao = texto(x[4]);
    m.cnpj = t.cnpj;
    m.cpf = t.cpf;
    m.pis = t.pis;
    m.matricula = t.matricula;
    m.tpExameOcup = texto(x[1]);
    m.dtAso = data(x[2]);
    m.resAso = resultadoAso(texto(x[3]));
    l.mesAno = mesAnoDe(m.dtAso);
    QVariant medico, responsavel;
    const auto ex = conn.execute(QStringLiteral("select DATA, COD_PROC, OBSERVACAO, ORDEM, IND_RESULT, MEDICO_ASO, "
                                                "MEDICO_PCMSO from S_2220EXAMES where ID_S2220 = ? "
                                                "order by DATA, CODIGO"),
                                 {codigo});
    for (const db::Row &e : ex.rows) {
        ExameS2220 exame;
        exame.dtExm = data(e[0]);
        exame.procRealizado = texto(e[1]);
        exame.obsProc = texto(e[2]);
        exame.ordExame = texto(e[3]);
        exame.indResult = texto(e[4]);
        m.exames << exame;
        if (medico.isNull() && !e[5].isNull())
            medico = e[5];
        if (responsavel.isNull() && !e[6].isNull())
            responsavel = e[6];
    }
    m.medico = leProfissional(conn, medico);
    m.respMonit = leProfissional(conn, responsavel);
    return true;
}

QStringList faltasS2220(const MonitoramentoS2220 &m)
{
    QStringList f;
    faltasDoTrabalhador(f, m.cnpj, m.cpf, m.matricula);
    if (m.tpExameOcup.isEmpty())
        f << QStringLiteral("Tipo de Exame ocupacional");
    if (!m.dtAso.isValid())
        f << QStringLiteral("Data do ASO");
    if (m.resAso.isEmpty())
        f << QStringLiteral("Resultado");
    if (m.exames.isEmpty())
        f << QStringLiteral("ao menos um exame em \"Detalhe das avaliações clinica\"");
    for (int i = 0; i < m.exames.size(); ++i) {
        if (!m.exames[i].dtExm.isValid())
            f << QStringLiteral("Data do exame %1").arg(i + 1);
        if (m.exames[i].procRealizado.isEmpty())
            f << QStringLiteral("Procedimento Diagnóstico do exame %1").arg(i + 1);
    }
    if (m.medico.nome.isEmpty() || m.medico.nrOC.isEmpty() || m.medico.ufOC.isEmpty())
        f << QStringLiteral("Médico emitente ASO (nome, Nº Inscrição e UF)");
    // Leiaute S-1.3, S-2220 respMonit/cpfResp: optional, checked when the register has it.
    if (!m.respMonit.vazio())
        confereDocumento(f, m.respMonit.cpf, Documento::CPF, QStringLiteral("CPF do médico responsável pelo PCMSO"),
                         false);
    return f;
}

bool leAcidenteS2210(db::Connection &conn, int empresa, int codigo, AcidenteS2210 &a, LeituraSaude &l)
{
    const auto r = conn.execute(
        QStringLiteral("select MATFUN, SIT_ES, DATA_ACIDENTE, TIPO_ACIDENTE, HORA_ACIDENTE, ANTES_ACIDENTE, TIPO_CAT, "
                       "OBITO, DATA_OBITO, COMUNIC_AP, COD_ACIDENTE, EMITIDA_POR, OBS_CAT, LOCAL_ACIDENTE, "
                       "DESC_LOCAL, COD_LOCAL, TIPO_LOG, LOGRADOURO, NUMERO, COMPLEMENTO, BAIRRO, CEP_LOCAL, "
                       "COD_IBGE, UF_LOCAL, PAIS_LOCAL, CEP_EXTERIOR, TIPO_INSC, INSCRICAO, COD_PARTE, "
                       "PARTE_ATINGIDA, AGENTE_CAUSADOR, CNES, DATA_ATEND, HORA_ATEND, INDIC_INTERN, DURACAO, "
                       "IND_AFAST, COD_LESAO, DESC_LESAO, DIAGNOSTICO, COD_CID, OBS_MEDICO, COD_MEDICO, RECIBO_CAT "
                       "from S_2210 where CODIGO = ? and (EMPRESA = ? or EMPRESA is null)"),
        {codigo, empresa});
    if (r.rows.empty())
        return false;
    const db::Row &x = r.rows.front();
    l.matFun = x[0].toInt();
    Trabalhador t;
    if (!leTrabalhador(conn, empresa, l.matFun, t))
        return false;
    l.nome = t.nome;
    l.situacao = texto(x[1]);
    a.cnpj = t.cnpj;
    a.cpf = t.cpf;
    a.pis = t.pis;
    a.matricula = t.matricula;
    a.codCateg = t.categoria;
    int i = 2;
    a.dtAcid = data(x[i++]);
    a.tpAcid = texto(x[i++]);
    a.hrAcid = hora(x[i++]);
    a.hrsTrabAntesAcid = hora(x[i++]);
    a.tpCat = texto(x[i++]);
    a.indCatObito = texto(x[i++]);
    a.dtObito = data(x[i++]);
    a.indComunPolicia = texto(x[i++]);
    a.codSitGeradora = texto(x[i++]);
    a.iniciatCAT = texto(x[i++]);
    a.obsCAT = texto(x[i++]);
    for (QString *s : {&a.tpLocal, &a.dscLocal, &a.codAmb, &a.tpLograd, &a.dscLograd, &a.nrLograd, &a.complemento,
                       &a.bairro, &a.cep, &a.codMunic, &a.uf, &a.pais, &a.codPostal, &a.tpInscLocal, &a.nrInscLocal,
                       &a.codParteAting, &a.lateralidade, &a.codAgntCausador, &a.codCNES})
        *s = texto(x[i++]);
    a.dtAtendimento = data(x[i++]);
    a.hrAtendimento = hora(x[i++]);
    for (QString *s : {&a.indInternacao, &a.durTrat, &a.indAfast, &a.dscLesao, &a.dscCompLesao, &a.diagProvavel,
                       &a.codCID, &a.observacao})
        *s = texto(x[i++]);
    a.emitente = leProfissional(conn, x[i++]);
    a.nrRecCatOrig = texto(x[i++]);
    l.mesAno = mesAnoDe(a.dtAcid);
    return true;
}

QStringList faltasS2210(const AcidenteS2210 &a)
{
    QStringList f;
    faltasDoTrabalhador(f, a.cnpj, a.cpf, a.matricula);
    const auto exige = [&](const QString &valor, const char *legenda) {
        if (valor.isEmpty())
            f << QString::fromUtf8(legenda);
    };
    if (!a.dtAcid.isValid())
        f << QStringLiteral("Data do Acidente");
    exige(a.tpAcid, "Tipo de Acidente");
    exige(a.tpCat, "Tipo de CAT");
    exige(a.indCatObito, "Houve Óbito");
    if (a.indCatObito == QLatin1String("S") && !a.dtObito.isValid())
        f << QStringLiteral("Data do Óbito");
    exige(a.indComunPolicia, "Com Policia");
    exige(a.codSitGeradora, "Situação Geradora");
    exige(a.iniciatCAT, "Emitida por");
    exige(a.tpLocal, "Tipo de Local do Acidente");
    exige(a.codParteAting, "Parte Atingida");
    exige(a.codAgntCausador, "Agente Causador");
    if (!a.dtAtendimento.isValid())
        f << QStringLiteral("Data do Atendimento");
    exige(a.dscLesao, "Natureza da Lesão");
    exige(a.codCID, "CID");
    if (a.emitente.nome.isEmpty())
        f << QStringLiteral("Médico emitente do atestado");
    // Leiaute S-1.3, S-2210 ideLocalAcid/nrInsc: a CNPJ (tpInsc 1) with its check digits.
    if (!a.nrInscLocal.trimmed().isEmpty() && a.tpInscLocal.trimmed() == QLatin1String("1"))
        confereDocumento(f, a.nrInscLocal, Documento::CNPJ, QStringLiteral("CNPJ do local do acidente"));
    if ((a.tpCat == QLatin1String("2") || a.tpCat == QLatin1String("3")) && a.nrRecCatOrig.isEmpty())
        f << QStringLiteral("Recibo da CAT de origem");
    return f;
}

bool leCondicaoS2240(db::Connection &conn, int empresa, int periodo, CondicaoS2240 &c, LeituraSaude &l)
{
    const auto r = conn.execute(QStringLiteral("select MATFUN, DATA_INI, DATA_FIM, OBSERVACAO, SIT_ES, CPF_RESP, IDE_OC, "
                                               "DSC_OC, NR_OC, UF_OC from ES_2240 where CODIGO = ? and "
                                               "(EMPRESA = ? or EMPRESA is null)"),
                                {periodo, empresa});
    if (r.rows.empty())
        return false;
    const db::Row &x = r.rows.front();
    l.matFun = x[0].toInt();
    Trabalhador t;
    if (!leTrabalhador(conn, empresa, l.matFun, t))
        return false;
    l.nome = t.nome;
    l.situacao = texto(x[4]);
    c.cnpj = t.cnpj;
    c.cpf = t.cpf;
    c.matricula = t.matricula;
    c.codCateg = t.categoria;
    c.dtIniCondicao = data(x[1]);
    c.dtFimCondicao = data(x[2]);
    c.observacao = texto(x[3]);
    c.responsavel = {texto(x[5]), texto(x[6]), texto(x[7]), texto(x[8]), texto(x[9])};
    l.mesAno = mesAnoDe(c.dtIniCondicao);
    const auto amb = conn.execute(QStringLiteral("select LOCAL_AMB, COD_AMB, TP_INSC, NR_INSC, DESC_ATV from "
                                                 "ES_2240AMBIENTE where ID_2240 = ? order by CODIGO"),
                                  {periodo});
    for (const db::Row &a : amb.rows)
        c.ambientes << AmbienteS2240{texto(a[0]), texto(a[1]), texto(a[2]), texto(a[3]), texto(a[4])};
    // The decimals as the database writes them ("85.5000"), turned to the file's comma.
    const auto ag = conn.execute(
        QStringLiteral("select COD_AGNOC, DSC_AGNOC, TP_AVAL, cast(INT_CONC as varchar(20)), "
                       "cast(LIM_TOL as varchar(20)), UN_MED, TEC_MEDICAO, UTILIZ_EPC, EFIC_EPC, UTILIZ_EPI, EFIC_EPI, "
                       "MED_PROTECAO, COND_FUNCTO, USO_ININT, PRZ_VALID, PERIODIC_TROCA, HIGIENIZACAO, NR_PROC_JUD, "
                       "CODIGO from ES_2240AGENTE where ID_2240 = ? order by CODIGO"),
        {periodo});
    // The EPI certificates of the period's agents, each agent's in the order typed.
    QHash<int, QStringList> certificados;
    const auto epis = conn.execute(QStringLiteral("select e.ID_AGENTE, e.DOC_AVAL from ES_2240EPI e join ES_2240AGENTE a "
                                                  "on a.CODIGO = e.ID_AGENTE where a.ID_2240 = ? order by e.CODIGO"),
                                   {periodo});
    for (const db::Row &e : epis.rows)
        if (!texto(e[1]).isEmpty())
            certificados[e[0].toInt()] << texto(e[1]);
    for (const db::Row &a : ag.rows) {
        AgenteS2240 g;
        int i = 0;
        for (QString *s : {&g.codAgNoc, &g.dscAgNoc, &g.tpAval, &g.intConc, &g.limTol, &g.unMed, &g.tecMedicao,
                           &g.utilizEPC, &g.eficEpc, &g.utilizEPI, &g.eficEpi})
            *s = texto(a[i++]);
        for (QString &req : g.requisitosEpi)
            req = texto(a[i++]);
        g.nrProcJud = texto(a[i++]);
        g.intConc.replace(QLatin1Char('.'), QLatin1Char(','));
        g.limTol.replace(QLatin1Char('.'), QLatin1Char(','));
        g.docAval = certificados.value(a[i].toInt());
        c.agentes << g;
    }
    return true;
}

int periodoS2240(db::Connection &conn, int empresa, int matFun, bool retificacao)
{
    const auto r = conn.execute(
        retificacao ? QStringLiteral("select p.CODIGO from ES_2240 p join FUNCIONARIOS f on f.CODIGO = p.MATFUN and "
                                     "f.EMP = ? where p.MATFUN = ? and (p.EMPRESA = ? or p.EMPRESA is null) and "
                                     "p.SIT_ES = 'A' order by p.DATA_INI desc, p.CODIGO desc")
                    : QStringLiteral("select p.CODIGO from ES_2240 p join FUNCIONARIOS f on f.CODIGO = p.MATFUN and "
                                     "f.EMP = ? where p.MATFUN = ? and (p.EMPRESA = ? or p.EMPRESA is null) and "
                                     "(p.SIT_ES is null or p.SIT_ES <> 'A') order by p.DATA_INI, p.CODIGO"),
        {empresa, matFun, empresa});
    return r.rows.empty() ? 0 : r.rows.front()[0].toInt();
}

EnvioSaude::EnvioSaude(TDM_ESocial &esocial, db::Connection &conn)
    : m_esocial(esocial)
    , m_conn(conn)
{
}

ResultadoSaude EnvioSaude::recusa(const QString &evento, const LeituraSaude &l, const QString &situacao,
                                  const QStringList &faltas)
{
    ResultadoSaude res;
    const QString quem = QStringLiteral("%1 do funcionário %2 - %3 não enviado: ").arg(evento).arg(l.matFun).arg(l.nome);
    if (situacao == QLatin1String("1"))
        res.motivo = quem + QStringLiteral("o evento já foi aceito pelo eSocial.");
    else if (!faltas.isEmpty())
        res.motivo = quem + QStringLiteral("preencha ") + faltas.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!res.motivo.isEmpty())
        ShowMessage(res.motivo);
    return res;
}

ResultadoSaude EnvioSaude::enviaLido(bool lido, const QString &naoLocalizado, const QString &rotulo,
                                     const LeituraSaude &l, const QStringList &faltas, const QString &evento,
                                     const std::function<void(ArquivoEvento &)> &grava, const GravaJunto &junto)
{
    ResultadoSaude res;
    if (!lido) {
        res.motivo = naoLocalizado;
        ShowMessage(res.motivo);
        return res;
    }
    res = recusa(rotulo, l, l.situacao, faltas);
    if (!res.motivo.isEmpty() || (valida && !valida()))
        return res;
    res.enviado = enviaERegistra(m_esocial, envia, evento, monitor::varianteTabela(evento),
                                 [&](ArquivoEvento &arq) {
                                     grava(arq);
                                     return true;
                                 },
                                 l.mesAno, l.matFun, QStringLiteral("S-") + evento.mid(1), QString(), nullptr, junto);
    return res;
}

ResultadoSaude EnvioSaude::monitoramento(int codigoAso)
{
    if (!envia)
        return {};
    MonitoramentoS2220 m;
    LeituraSaude l;
    const bool lido = leMonitoramentoS2220(m_conn, empresa, codigoAso, m, l);
    m.indRetif = QString::number(indRetif);
    m.verProc = verProc;
    return enviaLido(lido, QStringLiteral("ASO não localizado: grave o ASO e escolha-o na lista."),
                     QStringLiteral("Monitoramento da saúde (S-2220)"), l, lido ? faltasS2220(m) : QStringList(),
                     QStringLiteral("S2220"), [&](ArquivoEvento &arq) { gravaS2220(arq, m); }, {});
}

ResultadoSaude EnvioSaude::acidente(int codigoAcidente)
{
    if (!envia)
        return {};
    AcidenteS2210 a;
    LeituraSaude l;
    const bool lido = leAcidenteS2210(m_conn, empresa, codigoAcidente, a, l);
    a.indRetif = QString::number(indRetif);
    a.verProc = verProc;
    // The protocol of the send is kept in the accident's row with the log row.
    return enviaLido(lido, QStringLiteral("Acidente não localizado: grave a CAT e escolha-a na lista."),
                     QStringLiteral("Comunicação de acidente (S-2210)"), l, lido ? faltasS2210(a) : QStringList(),
                     QStringLiteral("S2210"), [&](ArquivoEvento &arq) { gravaS2210(arq, a); },
                     [&](db::Connection &c) {
                         c.execute(QStringLiteral("update S_2210 set PROTOCOLO = ? where CODIGO = ?"),
                                   {estadoESocial().wProtocolo.left(30), codigoAcidente});
                     });
}

ResultadoSaude EnvioSaude::condicaoAmbiental(int periodo, const QString &nrRecibo)
{
    if (!envia)
        return {};
    CondicaoS2240 c;
    LeituraSaude l;
    const bool lido = leCondicaoS2240(m_conn, empresa, periodo, c, l);
    c.indRetif = QString::number(indRetif);
    c.nrRecibo = nrRecibo.trimmed();
    const QString rotulo = QStringLiteral("Condições ambientais do trabalho (S-2240)");
    if (lido && indRetif == 1 && l.situacao == QLatin1String("A")) {
        ResultadoSaude res;
        res.motivo = QStringLiteral("%1 do funcionário %2 - %3 não enviado: o período de %4 já foi enviado ao eSocial "
                                    "(para corrigi-lo, escolha Retificação).")
                         .arg(rotulo)
                         .arg(l.matFun)
                         .arg(l.nome, c.dtIniCondicao.toString(QStringLiteral("dd/MM/yyyy")));
        ShowMessage(res.motivo);
        return res;
    }
    QStringList faltas = lido ? faltasS2240(c) : QStringList();
    if (lido && indRetif == 2 && c.nrRecibo.isEmpty())
        faltas << QStringLiteral("o recibo do S-2240 a retificar (escolha-o no histórico)");
    // The period is marked sent with the log row.
    return enviaLido(lido, QStringLiteral("Período de exposição a riscos não localizado: grave o período do funcionário."),
                     rotulo, l, faltas, QStringLiteral("S2240"), [&](ArquivoEvento &arq) { gravaS2240(arq, c); },
                     [periodo](db::Connection &conn) {
                         conn.execute(QStringLiteral("update ES_2240 set SIT_ES = 'A' where CODIGO = ?"), {periodo});
                     });
}

ResultadoSaude EnvioSaude::consultaDe(const QString &tabela, int codigo)
{
    ResultadoSaude res;
    res.aceito = consultaEMarca(consulta, [&](db::Connection &c) {
        if (tabela == QLatin1String("S_2210"))
            c.execute(QStringLiteral("update S_2210 set SIT_ES = '1', RECIBO = ? where CODIGO = ?"),
                      {estadoESocial().wRecibo.left(30), codigo});
        else
            c.execute(QStringLiteral("update S_2220 set SIT_ES = '1' where CODIGO = ?"), {codigo});
    });
    return res;
}

ResultadoSaude EnvioSaude::consultaMonitoramento(int codigoAso)
{
    return consultaDe(QStringLiteral("S_2220"), codigoAso);
}

ResultadoSaude EnvioSaude::consultaAcidente(int codigoAcidente)
{
    return consultaDe(QStringLiteral("S_2210"), codigoAcidente);
}

} // namespace zuzaz
