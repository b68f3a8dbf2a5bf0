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
