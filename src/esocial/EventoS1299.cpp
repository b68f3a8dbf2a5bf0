#include "EventoS1299.h"

namespace zuzaz {

namespace {

QString anoMes(const QString &mesAno)
{
    return mesAno.mid(2, 4) + QLatin1Char('-') + mesAno.left(2);
}

void inicio(ArquivoEvento &a, const QString &evento, bool espaco)
{
    a.secao(evento);
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    espaco ? a.separador() : a.linhaVazia();
    a.secao(QStringLiteral("ideEvento"));
}

void empregador(ArquivoEvento &a, const QString &cnpj, bool espaco)
{
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), versaoEmissor());
    espaco ? a.separador() : a.linhaVazia();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), cnpj);
}

// The period of apuration: monthly "YYYY-MM" with indApuracao 1; the 13th salary the
// year alone "YYYY" with indApuracao 2 (leiaute S-1.3, ideEvento/perApur).
void periodo(ArquivoEvento &a, const QString &mesAno)
{
    const bool anual = periodoAnual(mesAno);
    a.chave(QStringLiteral("indApuracao"), anual ? QStringLiteral("2") : QStringLiteral("1"));
    a.chave(QStringLiteral("perApur"), anual ? mesAno.mid(2, 4) : anoMes(mesAno));
}

} // namespace

bool periodoAnual(const QString &mesAno)
{
    return mesAno.left(2) >= QLatin1String("13");
}

void gravaS1299(ArquivoEvento &a, const FechamentoPeriodo &f, const QString &cnpj)
{
    inicio(a, QStringLiteral("evtFechaEvPer"), true);
    periodo(a, f.mesAno);
    empregador(a, cnpj, true);
    // Leiaute S-1.3: no responsible person and no rural-production declaration (S-1250
    // left the layout); those screen fields are kept but not sent.
    a.separador();
    a.secao(QStringLiteral("infoFech"));
    a.chave(QStringLiteral("evtRemun"), f.evtRemun);
    a.chave(QStringLiteral("evtPgtos"), f.evtPgtos);
    a.chave(QStringLiteral("evtComProd"), f.evtComProd);
    a.chave(QStringLiteral("evtContratAvNP"), f.evtContratAvNP);
    a.chave(QStringLiteral("evtInfoComplPer"), f.evtInfoComplPer);
}

void gravaS1298(ArquivoEvento &a, const QString &mesAno, const QString &cnpj)
{
    inicio(a, QStringLiteral("evtReabreEvPer"), false);
    periodo(a, mesAno);
    empregador(a, cnpj, false);
}

} // namespace zuzaz
