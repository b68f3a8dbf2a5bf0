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
    const bool folha = tipo == QLatin1String("S-1200") || tipo == QLatin1String("S-1210")
        || tipo == QLatin1String("S-2299");
    if (folha && mesAno.size() >= 6) {
        const QString ano = mesAno.mid(2, 4);
        if (mesAno.left(2) == QLatin1String("13")) {
            ev.indApuracao = QStringLiteral("2");
            ev.perApur = ano;
        } else {
            ev.indApuracao = QStringLiteral("1");
            ev.perApur = ano + QLatin1Char('-') + mesAno.left(2);
        }
    }
    return ev;
}

void gravaS3000(ArquivoEvento &arq, const EventoS3000 &ev)
{
    arq.secao(QStringLiteral("evtExclusao"));
    arq.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    arq.separador();
    arq.secao(QStringLiteral("ideEvento"));
    arq.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    arq.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    arq.chave(QStringLiteral("verProc"), ev.verProc);
    arq.separador();
    arq.secao(QStringLiteral("ideEmpregador"));
    arq.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    arq.chave(QStringLiteral("nrInsc"), ev.cnpj);
    arq.separador();
    arq.secao(QStringLiteral("infoExclusao"));
    arq.chave(QStringLiteral("tpEvento"), ev.tpEvento);
    arq.chave(QStringLiteral("nrRecEvt"), ev.nrRecEvt);
    arq.separador();
    arq.secao(QStringLiteral("ideTrabalhador"));
    arq.chave(QStringLiteral("cpfTrab"), ev.cpfTrab);
    arq.chave(QStringLiteral("nisTrab"), ev.nisTrab);
    arq.separador();
    arq.secao(QStringLiteral("ideFolhaPagto"));
    arq.chave(QStringLiteral("indApuracao"), ev.indApuracao);
    arq.chave(QStringLiteral("perApur"), ev.perApur);
}

} // namespace zuzaz
