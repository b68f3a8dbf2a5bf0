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

void empregador(ArquivoEvento &a, const QString &verProc, const QString &cnpj, bool espaco)
{
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), verProc);
    espaco ? a.separador() : a.linhaVazia();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), cnpj);
}

void responsavel(ArquivoEvento &a, const FechamentoPeriodo &f)
{
    a.separador();
    a.secao(QStringLiteral("ideRespInf"));
    a.chave(QStringLiteral("nmResp"), f.nomeRes);
    a.chave(QStringLiteral("cpfResp"), f.cpfRes);
    a.chave(QStringLiteral("telefone"), f.fone);
    a.chave(QStringLiteral("email"), f.email);
}

} // namespace

bool periodoAnual(const QString &mesAno)
{
    return mesAno.left(2) >= QLatin1String("13");
}

void gravaS1299(ArquivoEvento &a, const FechamentoPeriodo &f, const QString &verProc, const QString &cnpj)
{
    const bool anual = periodoAnual(f.mesAno);
    inicio(a, QStringLiteral("evtFechaEvPer"), true);
    a.chave(QStringLiteral("indApuracao"), anual ? QStringLiteral("2") : QStringLiteral("1"));
    a.chave(QStringLiteral("perApur"), anual ? f.mesAno.mid(2, 4) : anoMes(f.mesAno));
    empregador(a, verProc, cnpj, true);
    responsavel(a, f);
    a.separador();
    a.secao(QStringLiteral("infoFech"));
    a.chave(QStringLiteral("evtRemun"), f.evtRemun);
    a.chave(QStringLiteral("evtPgtos"), f.evtPgtos);
    a.chave(QStringLiteral("evtAqProd"), f.evtAqProd);
    a.chave(QStringLiteral("evtComProd"), f.evtComProd);
    a.chave(QStringLiteral("evtContratAvNP"), f.evtContratAvNP);
    a.chave(QStringLiteral("evtInfoComplPer"), f.evtInfoComplPer);
    a.chave(QStringLiteral("compSemMovto"), QString());
}

void gravaS1295(ArquivoEvento &a, const FechamentoPeriodo &f, const QString &verProc, const QString &cnpj)
{
    inicio(a, QStringLiteral("evtTotConting"), true);
    a.chave(QStringLiteral("indApuracao"), periodoAnual(f.mesAno) ? QStringLiteral("2") : QStringLiteral("1"));
    a.chave(QStringLiteral("perApur"), anoMes(f.mesAno));
    empregador(a, verProc, cnpj, true);
    responsavel(a, f);
}

void gravaS1298(ArquivoEvento &a, const QString &mesAno, const QString &verProc, const QString &cnpj)
{
    inicio(a, QStringLiteral("evtReabreEvPer"), false);
    a.chave(QStringLiteral("indApuracao"), QStringLiteral("1"));
    a.chave(QStringLiteral("perApur"), anoMes(mesAno));
    empregador(a, verProc, cnpj, false);
}

} // namespace zuzaz
