#include "EventoS3000.h"

namespace zuzaz {

EventoS3000 exclusaoDoEnvio(const QString &arquivo, const QString &recibo, const QString &mesAno,
                            const QString &cpf, const QString &pis, const QString &categoria)
{
    EventoS3000 ev;
    const QString tipo = arquivo.trimmed();
    ev.tpEvento = tipo;
    ev.nrRecEvt = recibo.trimmed();
    ev.cpfTrab = cpf;
    const QString categ = categoria.trimmed();
    const bool semNis = tipo == QLatin1String("S-1210") || tipo == QLatin1String("S-2190")
        || categ == QLatin1String("901") || categ == QLatin1String("903") || categ == QLatin1String("904");
    if (!semNis)
        ev.nisTrab = pis;
    periodoDaExclusao(ev, mesAno);
    return ev;
}

void periodoDaExclusao(EventoS3000 &ev, const QString &mesAno)
{
    // Leiaute S-1.3, S-3000 infoExclusao/ideFolhaPagto: only the periodic events carry the
    // period; indApuracao only those with an annual apuration (S-1200, S-1202). The payment
    // event S-1210 is monthly alone: its 13th salary is declared in the month it was paid
    // (December).
    const QString tipo = ev.tpEvento.trimmed();
    const bool remuneracao = tipo == QLatin1String("S-1200") || tipo == QLatin1String("S-1202");
    if ((!remuneracao && tipo != QLatin1String("S-1210")) || mesAno.size() < 6)
        return;
    const QString ano = mesAno.mid(2, 4);
    const bool anual = mesAno.left(2) >= QLatin1String("13");
    if (remuneracao) {
        ev.indApuracao = anual ? QStringLiteral("2") : QStringLiteral("1");
        ev.perApur = anual ? ano : ano + QLatin1Char('-') + mesAno.left(2);
    } else {
        ev.perApur = ano + QLatin1Char('-') + (anual ? QStringLiteral("12") : mesAno.left(2));
    }
}

namespace {

// The worker goes with the exclusion of a non-periodic event (S-2190 to S-2420, S-8200,
// S-8299) and of the periodic S-1200 to S-1210 (leiaute S-1.3, infoExclusao/ideTrabalhador).
bool levaTrabalhador(const QString &tpEvento)
{
    const int n = tpEvento.mid(2).toInt();
    return (n >= 2190 && n <= 2420) || n == 8200 || n == 8299 || (n >= 1200 && n <= 1210);
}

} // namespace

void gravaS3000(ArquivoEvento &arq, const EventoS3000 &ev)
{
    arq.secao(QStringLiteral("evtExclusao"));
    arq.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    arq.separador();
    arq.secao(QStringLiteral("ideEvento"));
    arq.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    arq.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    arq.chave(QStringLiteral("verProc"), versaoEmissor());
    arq.separador();
    arq.secao(QStringLiteral("ideEmpregador"));
    arq.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    arq.chave(QStringLiteral("nrInsc"), ev.cnpj);
    arq.separador();
    arq.secao(QStringLiteral("infoExclusao"));
    arq.chave(QStringLiteral("tpEvento"), ev.tpEvento);
    arq.chave(QStringLiteral("nrRecEvt"), ev.nrRecEvt);
    if (levaTrabalhador(ev.tpEvento)) {
        arq.separador();
        arq.secao(QStringLiteral("ideTrabalhador"));
        arq.chave(QStringLiteral("cpfTrab"), ev.cpfTrab);
    }
    if (!ev.perApur.isEmpty()) {
        arq.separador();
        arq.secao(QStringLiteral("ideFolhaPagto"));
        if (!ev.indApuracao.isEmpty())
            arq.chave(QStringLiteral("indApuracao"), ev.indApuracao);
        arq.chave(QStringLiteral("perApur"), ev.perApur);
    }
}

} // namespace zuzaz
