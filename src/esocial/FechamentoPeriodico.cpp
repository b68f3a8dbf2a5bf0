#include "FechamentoPeriodico.h"

#include "CamposEvento.h"
#include "ESocialDM.h"
#include "EnvioEvento.h"
#include "EnvioExclusao.h"
#include "EventoS1202.h"
#include "PeriodoFolha.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

QString periodoTexto(const QString &mesAno)
{
    return mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2);
}

QString simNao(ClientDataSet &c, const char *campo)
{
    return c.fieldByName(QLatin1String(campo)).asString().trimmed() == QLatin1String("S") ? QStringLiteral("S")
                                                                                          : QStringLiteral("N");
}

} // namespace

QList<PendenciaFechamento> pendenciasFechamento(db::Connection &conn, int empresa, const QString &mesAno)
{
    QList<PendenciaFechamento> lista;
    const auto r = conn.execute(QStringLiteral("select g.MATFUN, f.NOME, g.SIT_ES, g.BRUTO, f.ES2200_152, "
                                               "f.ES2200_110 from FOLGERAL g "
                                               "left join FUNCIONARIOS f on f.CODIGO = g.MATFUN and f.EMP = g.EMPRESA "
                                               "where g.EMPRESA = ? and g.MESANO = ? "
                                               "and coalesce(g.SIT_ES, '0') <> '9' order by g.MATFUN"),
                                {empresa, mesAno});
    // Only who owes the period's remuneration is waited for, by the rule the remuneration
    // batch follows: an employee with nothing paid is sent no S-1200 nor S-1202, and no
    // payment of his is declared.
    QList<QPair<int, Currency>> funcionarios;
    for (const auto &row : r.rows)
        funcionarios.append({row[0].toInt(), Currency::fromVariant(row[3]).value_or(Currency())});
    const QList<int> devem = devemRemuneracao(conn, empresa, mesAno, funcionarios);
    for (const auto &row : r.rows) {
        PendenciaFechamento p;
        p.matFun = row[0].toInt();
        if (!devem.contains(p.matFun))
            continue;
        p.nome = row[1].isNull() ? QString() : row[1].toString().trimmed();
        const QString sit = row[2].isNull() ? QString() : row[2].toString().trimmed();
        p.faltaS1200 = sit != QLatin1String("1");
        p.faltaS1210 = true;
        p.evento = nomeEventoRemuneracao(eventoDaRemuneracao(row[4].isNull() ? QString() : row[4].toString(),
                                                             row[5].isNull() ? QString() : row[5].toString(), mesAno));
        lista << p;
    }
    return lista;
}

QString mensagemPendencias(const QString &mesAno, const QList<PendenciaFechamento> &pendencias)
{
    QString m = QStringLiteral("Fechamento (S-1299) de ") + periodoTexto(mesAno)
        + QStringLiteral(" não enviado: ") + QString::number(pendencias.size())
        + (pendencias.size() == 1 ? QStringLiteral(" funcionário sem") : QStringLiteral(" funcionários sem"))
        + QStringLiteral(" remuneração (S-1200 ou S-1202) ou pagamento (S-1210) aceito pelo eSocial:");
    for (const PendenciaFechamento &p : pendencias) {
        m += QLatin1Char('\n') + QString::number(p.matFun).rightJustified(5, QLatin1Char('0')) + QStringLiteral(" - ")
            + p.nome + QStringLiteral(": ")
            + (p.faltaS1200 ? p.evento + QStringLiteral(" e S-1210 não aceitos") : QStringLiteral("S-1210 não aceito"));
    }
    return m;
}

namespace {

// The events each answer of the closing goes by (leiaute S-1.3, S-1299 infoFech), beside
// EventosDoPeriodo::eventosRemuneracao.
const QStringList EventosPagamentos{QStringLiteral("S-1210")};
const QStringList EventosComProd{QStringLiteral("S-1260")};
const QStringList EventosContratAvNP{QStringLiteral("S-1270")};
const QStringList EventosInfoComplPer{QStringLiteral("S-1280")};

QString simNao(bool sim)
{
    return sim ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

const QStringList &EventosDoPeriodo::eventosRemuneracao()
{
    static const QStringList e{QStringLiteral("S-1200"), QStringLiteral("S-1202"), QStringLiteral("S-1207"),
                               QStringLiteral("S-2299"), QStringLiteral("S-2399")};
    return e;
}

bool EventosDoPeriodo::tem(const QStringList &eventos) const
{
    for (const QString &e : eventos)
        if (aceitos.value(e) > 0)
            return true;
    return false;
}

QString EventosDoPeriodo::descricao() const
{
    QStringList partes;
    for (const QStringList *grupo :
         {&eventosRemuneracao(), &EventosPagamentos, &EventosComProd, &EventosContratAvNP, &EventosInfoComplPer})
        for (const QString &e : *grupo)
            if (aceitos.value(e) > 0)
                partes << e + QStringLiteral(": ") + QString::number(aceitos.value(e));
    return partes.isEmpty() ? QStringLiteral("nenhum") : partes.join(QStringLiteral("; "));
}

EventosDoPeriodo eventosDoPeriodo(db::Connection &conn, int empresa, const QString &mesAno)
{
    EventosDoPeriodo r;
    r.mesAno = mesAno;
    if (mesAno.size() != 6)
        return r;
    const bool anual = periodoAnual(mesAno);
    // December's payments include the 13th salary's, logged under its own period.
    const QString decimo = QStringLiteral("13") + mesAno.mid(2);
    const QString outro = mesAno.left(2) == QLatin1String("12") ? decimo : mesAno;
    QStringList todos = EventosDoPeriodo::eventosRemuneracao();
    todos << EventosPagamentos << EventosComProd << EventosContratAvNP << EventosInfoComplPer;
    QStringList marcas;
    std::vector<QVariant> params{mesAno, outro};
    for (const QString &e : todos) {
        marcas << QStringLiteral("?");
        params.emplace_back(e);
    }
    params.emplace_back(empresa);
    // The send log carries no company: a send counts for the company whose employee it is.
    const auto q = conn.execute(
        QStringLiteral("select c.ARQUIVO, c.MESANO, count(distinct c.RECIBO) from ES_CONTROLE c "
                       "where c.MESANO in (?, ?) and c.ARQUIVO in (%1) and coalesce(trim(c.RECIBO), '') <> '' "
                       "and exists (select 1 from FUNCIONARIOS f where f.CODIGO = c.MATFUN and f.EMP = ?) "
                       "and not exists (select 1 from ES_CONTROLE x where x.ARQUIVO = 'S-3000' "
                       "and x.EVENTO = c.ARQUIVO and x.MATFUN = c.MATFUN and x.MESANO = c.MESANO "
                       "and coalesce(trim(x.RECIBO), '') <> '' and x.CODIGO > c.CODIGO) "
                       "group by c.ARQUIVO, c.MESANO")
            .arg(marcas.join(QStringLiteral(", "))),
        params);
    for (const auto &row : q.rows) {
        const QString evento = row[0].toString().trimmed();
        const QString periodo = row[1].toString().trimmed();
        const bool pagamento = EventosPagamentos.contains(evento);
        // Leiaute S-1.3: S-1210 has monthly periods only; the annual period (13th salary)
        // holds remuneration events alone.
        if (anual ? pagamento || !EventosDoPeriodo::eventosRemuneracao().contains(evento)
                        || evento == QLatin1String("S-2299") || evento == QLatin1String("S-2399")
                  : periodo != mesAno && !pagamento)
            continue;
        r.aceitos[evento] += row[2].toInt();
    }
    return r;
}

void respostasDoPeriodo(FechamentoPeriodo &f, const EventosDoPeriodo &e)
{
    f.evtRemun = simNao(e.tem(EventosDoPeriodo::eventosRemuneracao()));
    f.evtPgtos = simNao(e.tem(EventosPagamentos));
    f.evtAqProd = QStringLiteral("N");
    f.evtComProd = simNao(e.tem(EventosComProd));
    f.evtContratAvNP = simNao(e.tem(EventosContratAvNP));
    f.evtInfoComplPer = simNao(e.tem(EventosInfoComplPer));
}

QString contradicoesFechamento(const FechamentoPeriodo &f, const EventosDoPeriodo &e)
{
    QStringList erros;
    const auto presentes = [&](const QStringList &eventos) {
        QStringList p;
        for (const QString &ev : eventos)
            if (e.aceitos.value(ev) > 0)
                p << ev;
        return p.join(QStringLiteral(", "));
    };
    // Leiaute S-1.3, S-1299 infoFech/evtRemun, evtPgtos: "S" when the period holds the
    // event, "N" when it does not.
    const auto confere = [&](const QString &resposta, const QStringList &eventos, const QString &rotulo,
                             bool simSemEventoRecusado, const QString &porQueNao) {
        const bool sim = resposta == QLatin1String("S");
        const bool tem = e.tem(eventos);
        if (tem && !sim)
            erros << QStringLiteral("- %1: o período tem %2; marque a resposta.").arg(rotulo, presentes(eventos));
        else if (!tem && sim && simSemEventoRecusado)
            erros << QStringLiteral("- %1: %2; desmarque a resposta.").arg(rotulo, porQueNao);
    };
    const bool anual = periodoAnual(f.mesAno);
    confere(f.evtRemun, EventosDoPeriodo::eventosRemuneracao(), QStringLiteral("Remuneração de trabalhadores"), true,
            QStringLiteral("o período não tem S-1200 nem S-1202 nem S-2299 aceito pelo eSocial"));
    confere(f.evtPgtos, EventosPagamentos, QStringLiteral("Pagamento de rendimentos"), true,
            anual ? QStringLiteral("o 13º salário não tem S-1210 próprio (o pagamento vai no S-1210 do mês em que foi pago)")
                  : QStringLiteral("o período não tem S-1210 aceito pelo eSocial"));
    confere(f.evtComProd, EventosComProd, QStringLiteral("Comercialização de produção"), false, {});
    confere(f.evtContratAvNP, EventosContratAvNP, QStringLiteral("Trabalhadores avulsos não portuários"), false, {});
    confere(f.evtInfoComplPer, EventosInfoComplPer, QStringLiteral("Desoneração da folha"), false, {});
    if (erros.isEmpty())
        return {};
    return QStringLiteral("Fechamento (S-1299) de ") + periodoTexto(f.mesAno)
        + QStringLiteral(" não enviado: as respostas não conferem com os eventos do período aceitos pelo eSocial (")
        + e.descricao() + QStringLiteral(").\n") + erros.join(QLatin1Char('\n'));
}

void respostasNaLinha(ClientDataSet &c, const FechamentoPeriodo &f)
{
    const std::pair<const char *, const QString *> campos[] = {
        {"ES1299_19", &f.evtRemun},       {"ES1299_20", &f.evtPgtos},       {"ES1299_21", &f.evtAqProd},
        {"ES1299_22", &f.evtComProd},     {"ES1299_23", &f.evtContratAvNP}, {"ES1299_24", &f.evtInfoComplPer}};
    for (const auto &[campo, valor] : campos)
        c.fieldByName(QLatin1String(campo)).setAsString(*valor);
}

bool periodoJaLancado(db::Connection &conn, int empresa, const QString &mesAno)
{
    const auto r = conn.execute(QStringLiteral("select count(*) from S_1299 where MESANO = ? "
                                               "and (EMPRESA = ? or EMPRESA is null)"),
                                {mesAno, empresa});
    return !r.rows.empty() && r.rows[0][0].toLongLong() > 0;
}

bool fechamentoProtegido(const QString &situacao)
{
    const QString s = situacao.trimmed();
    return s == QLatin1String("1") || s == QLatin1String("9");
}

FechamentoPeriodo fechamentoDaLinha(ClientDataSet &c)
{
    FechamentoPeriodo f;
    f.mesAno = c.fieldByName(QStringLiteral("MESANO")).asString().trimmed();
    f.nomeRes = c.fieldByName(QStringLiteral("NOMERES")).asString();
    f.cpfRes = c.fieldByName(QStringLiteral("CPFRES")).asString();
    f.fone = c.fieldByName(QStringLiteral("FONE")).asString();
    f.email = c.fieldByName(QStringLiteral("EMAIL")).asString();
    f.evtRemun = simNao(c, "ES1299_19");
    f.evtPgtos = simNao(c, "ES1299_20");
    f.evtAqProd = simNao(c, "ES1299_21");
    f.evtComProd = simNao(c, "ES1299_22");
    f.evtContratAvNP = simNao(c, "ES1299_23");
    f.evtInfoComplPer = simNao(c, "ES1299_24");
    return f;
}

QString situacaoAposConsulta(const QString &arquivo, const QString &situacaoAtual)
{
    const QString a = arquivo.trimmed();
    if (a == QLatin1String("S-1299"))
        return QStringLiteral("9");
    if (a == QLatin1String("S-1298"))
        return QStringLiteral("0");
    return situacaoAtual;
}

EnvioFechamento::EnvioFechamento(TDM_ESocial &esocial, db::Connection &conn)
    : m_esocial(esocial)
    , m_conn(conn)
{
}

ResultadoFechamento EnvioFechamento::envia1(const QString &evento, const FechamentoPeriodo &f,
                                            const QString &situacao)
{
    ResultadoFechamento res;
    if (!envia)
        return res;
    const QString e = evento.trimmed().toUpper().remove(QLatin1Char('-'));
    const QString nomeLog = QStringLiteral("S-") + e.mid(1);
    auto recusa = [&](const QString &m) {
        res.motivo = m;
        ShowMessage(m);
        return res;
    };
    if (const QString extinto = monitor::eventoNaoRecebido(e); !extinto.isEmpty())
        return recusa(extinto);
    if (f.mesAno.size() != 6)
        return recusa(QStringLiteral("Informe o mês e o ano do fechamento"));
    const bool fechado = situacao.trimmed() == QLatin1String("9");
    if (e == QLatin1String("S1299")) {
        if (fechado)
            return recusa(QStringLiteral("Fechamento (S-1299) de ") + periodoTexto(f.mesAno)
                          + QStringLiteral(" não enviado: o período já está fechado no eSocial."));
        const QList<PendenciaFechamento> pend = pendenciasFechamento(m_conn, empresa, f.mesAno);
        if (!pend.isEmpty())
            return recusa(mensagemPendencias(f.mesAno, pend));
    } else if (e == QLatin1String("S1298")) {
        if (!fechado)
            return recusa(QStringLiteral("Reabertura (S-1298) de ") + periodoTexto(f.mesAno)
                          + QStringLiteral(" não enviada: o período não está fechado."));
    } else {
        return res;
    }
    QString cnpj;
    const auto emp = m_conn.execute(QStringLiteral("select CNPJ from EMPRESA where CODIGO = ?"), {empresa});
    if (!emp.rows.empty() && !emp.rows[0][0].isNull())
        cnpj = emp.rows[0][0].toString();
    // ideEmpregador/nrInsc (TS_cnpj): eSocial refuses wrong check digits.
    QStringList faltas;
    confereDocumento(faltas, cnpj, Documento::CNPJ, QStringLiteral("CNPJ da empresa"));
    if (!faltas.isEmpty())
        return recusa((e == QLatin1String("S1299") ? QStringLiteral("Fechamento (S-1299) de ") + periodoTexto(f.mesAno)
                                                       + QStringLiteral(" não enviado: informe ")
                                                   : QStringLiteral("Reabertura (S-1298) de ") + periodoTexto(f.mesAno)
                                                       + QStringLiteral(" não enviada: informe "))
                      + faltas.first() + QStringLiteral(" no cadastro da empresa."));
    if (e == QLatin1String("S1299"))
        if (const QString m = contradicoesFechamento(f, eventosDoPeriodo(m_conn, empresa, f.mesAno)); !m.isEmpty())
            return recusa(m);
    if (valida && !valida())
        return res;
    if (!enviaERegistra(m_esocial, envia, e, monitor::varianteTabela(e),
                        [&](ArquivoEvento &arq) {
                            if (e == QLatin1String("S1299"))
                                gravaS1299(arq, f, cnpj);
                            else
                                gravaS1298(arq, f.mesAno, cnpj);
                            return true;
                        },
                        f.mesAno, 0, nomeLog, QString()))
        return res;
    res.enviado = true;
    return res;
}

} // namespace zuzaz
