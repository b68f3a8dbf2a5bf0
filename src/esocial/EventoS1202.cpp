#include "EventoS1202.h"

namespace zuzaz {

namespace {

bool umDe(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *v : lista)
        if (valor == QLatin1String(v))
            return true;
    return false;
}

// The period MMYYYY at or after August 2022 (the 13th salary "13" + year: from 2022).
bool desdeAgosto2022(const QString &mesAno)
{
    const int ano = mesAno.mid(2, 4).toInt();
    if (ehDecimo(mesAno))
        return ano >= 2022;
    return ano * 100 + mesAno.left(2).toInt() >= 202208;
}

} // namespace

EventoRemuneracao eventoDaRemuneracao(const QString &categoria, const QString &regimePrev, const QString &mesAno)
{
    const QString categ = categoria.trimmed();
    const QString regPrev = regimePrev.trimmed();
    // Leiaute S-1.3, REGRA_COMPATIB_REGIME_PREV, item 2.
    if (umDe(categ, {"308", "311", "313"}))
        return EventoRemuneracao::S1202;
    if (categ == QLatin1String("305"))
        return desdeAgosto2022(mesAno) ? EventoRemuneracao::S1202 : EventoRemuneracao::S1200;
    if (umDe(categ, {"301", "302", "303", "304", "306", "307", "309", "310", "312", "314", "401", "410"})
        && umDe(regPrev, {"2", "4"}))
        return EventoRemuneracao::S1202;
    return EventoRemuneracao::S1200;
}

EventoRemuneracao eventoDaRemuneracao(const TrabalhadorS1200 &t, const QString &mesAno)
{
    return eventoDaRemuneracao(t.categ, t.regPrev, mesAno);
}

QString nomeEventoRemuneracao(EventoRemuneracao evento)
{
    return evento == EventoRemuneracao::S1202 ? QStringLiteral("S-1202") : QStringLiteral("S-1200");
}

QString faltaS1202(const EventoS1200 &ev)
{
    // evtRmnRPPS has no other links: only the company's and the servant's numbers are checked.
    return faltaRemuneracao(ev, {});
}

void gravaS1202(ArquivoEvento &a, const EventoS1200 &ev)
{
    // Group and key names of leiaute S-1.3 (evtRmnRPPS), nested as the S-1200's are, one
    // statement per link of the servant with this body.
    gravaInicioRemuneracao(a, ev, QStringLiteral("evtRmnRPPS"));
    int n = 0;
    for (const DemonstrativoS1200 &d : demonstrativos(ev)) {
        const QString indice = indiceDemonstrativo(++n);
        // infoPerApur/ideEstab: the public body's unit the servant is paid by (TS_cnpj).
        gravaDemonstrativo(a, ev, n, d, QStringLiteral("ideEstab"));
        a.separador();
        a.secao(QStringLiteral("remunPerApur") + indice);
        if (!d.trabalhador.matric.trimmed().isEmpty())
            a.chave(QStringLiteral("matricula"), d.trabalhador.matric);
        gravaItensRemuneracao(a, empregadorDoDemonstrativo(ev, d), d.itens, indice);
    }
}

} // namespace zuzaz
