#include "EventoS1210.h"

#include "EventoS1010.h"
#include "data/RotinasTexto.h"

namespace zuzaz {

namespace {

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

QString perApurS1210(const EventoS1210 &ev)
{
    if (ev.dtPgto.isValid())
        return ev.dtPgto.toString(QStringLiteral("yyyy-MM"));
    const QString mes = ev.mesAno.left(2) >= QLatin1String("13") ? QStringLiteral("12") : ev.mesAno.left(2);
    return ev.mesAno.mid(2, 4) + QLatin1Char('-') + mes;
}

QString perRefS1210(const EventoS1210 &ev)
{
    if (ev.tipo == TipoPagamentoS1210::Rescisao)
        return ev.mesAno.mid(2, 4) + QLatin1Char('-') + ev.mesAno.left(2);
    return perApurS1200(ev.mesAno);
}

QString faltaS1210(const EventoS1210 &ev)
{
    if (ev.cpfBenef.trimmed().isEmpty())
        return QStringLiteral("CPF do funcionário não informado (cpfBenef)");
    if (!ev.dtPgto.isValid())
        return QStringLiteral("data do pagamento não informada (dtPgto)");
    if (ev.ideDmDev.trimmed().isEmpty())
        return ev.tipo == TipoPagamentoS1210::Rescisao
            ? QStringLiteral("o desligamento (S-2299) ainda não foi enviado: falta o demonstrativo (ideDmDev)")
            : QStringLiteral("a remuneração (S-1200) ainda não foi enviada: falta o demonstrativo (ideDmDev)");
    return QString();
}

Currency liquidoFeriasS1210(Currency liqu01, Currency liqu02, Currency irrf01, Currency irrf02)
{
    return liqu01 + liqu02 + irrf01 + irrf02;
}

void gravaS1210(ArquivoEvento &a, const EventoS1210 &ev)
{
    // Leiaute S-1.3 (evtPgtos): the payment names the statement (ideDmDev) of the S-1200
    // (tpPgto 1: payroll and vacation, whose items the remuneration declares) or of the
    // S-2299 (tpPgto 2). The income tax and its deductions are declared by the rubrics of
    // those events, no longer here.
    const bool rescisao = ev.tipo == TipoPagamentoS1210::Rescisao;

    a.secao(QStringLiteral("evtPgtos"));
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    a.separador();
    a.secao(QStringLiteral("ideEvento"));
    a.chave(QStringLiteral("indRetif"), QString::number(ev.indRetif));
    a.chave(QStringLiteral("nrRecibo"), QString());
    a.chave(QStringLiteral("perApur"), perApurS1210(ev));
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), ev.verProc);
    a.separador();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), ev.cnpj);
    a.separador();
    a.secao(QStringLiteral("ideBenef"));
    a.chave(QStringLiteral("cpfBenef"), ev.cpfBenef);
    a.separador();
    a.secao(QStringLiteral("infoPgto01"));
    a.chave(QStringLiteral("dtPgto"), data(ev.dtPgto));
    a.chave(QStringLiteral("tpPgto"), rescisao ? QStringLiteral("2") : QStringLiteral("1"));
    a.chave(QStringLiteral("perRef"), perRefS1210(ev));
    a.chave(QStringLiteral("ideDmDev"), ev.ideDmDev);
    a.chave(QStringLiteral("vrLiq"), valorS1200(ev.vrLiq));
}

} // namespace zuzaz
