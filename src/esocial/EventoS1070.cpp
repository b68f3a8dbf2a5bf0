#include "EventoS1070.h"

#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

QString mensagemNumeroProcesso(const QString &tipo, const QString &numero)
{
    const qsizetype n = numero.size();
    if (tipo == QLatin1String("1") && n != 17 && n != 21)
        return QStringLiteral("Numero do processo deve ter 17 ou 21 digitos para este tipo ") + numero;
    if (tipo == QLatin1String("2") && n != 20)
        return QStringLiteral("Numero do processo deve ter 20 digitos para este tipo");
    if (tipo == QLatin1String("3") && n != 10)
        return QStringLiteral("Numero do processo deve ter 10 digitos para este tipo");
    if (tipo == QLatin1String("4") && n != 16)
        return QStringLiteral("Numero do processo deve ter 16 digitos para este tipo");
    return QString();
}

QString assuntoForcadoDoTipo(const QString &tipo)
{
    return tipo == QLatin1String("3") ? QStringLiteral("6") : QString();
}

ProcessoS1070 processoDaLinha(ClientDataSet &d)
{
    auto c = [&d](const char *nome) { return textoCampo(d.fieldByName(QString::fromLatin1(nome))); };
    ProcessoS1070 p;
    p.codigo = d.fieldByName(QStringLiteral("CODIGO")).asInteger();
    p.tpProc = c("ES1070_14");
    p.nrProc = c("ES1070_15");
    p.iniValid = c("ES1070_16");
    p.fimValid = c("ES1070_17");
    p.indAutoria = c("ES1070_19");
    p.indMatProc = c("ES1070_20");
    p.observacao = c("ES1070_21");
    p.ufVara = c("ES1070_23");
    p.codMunic = c("ES1070_24");
    p.idVara = c("ES1070_25");
    p.codSusp = c("ES1070_27");
    p.indSusp = c("ES1070_28");
    p.dtDecisao = c("ES1070_29");
    p.indDeposito = c("ES1070_30");
    return p;
}

namespace {
bool temSuspensao(const ProcessoS1070 &p)
{
    for (const QString *v : {&p.codSusp, &p.indSusp, &p.dtDecisao, &p.indDeposito})
        if (!v->trimmed().isEmpty())
            return true;
    return false;
}
} // namespace

FaltasEvento faltasS1070(const ProcessoS1070 &p, const QString &modo)
{
    FaltasEvento f;
    f.exige(QStringLiteral("14-Tipo de Processo"), p.tpProc);
    f.exige(QStringLiteral("15-Número Processo"), p.nrProc);
    if (!p.nrProc.isEmpty()) {
        const QString tamanho = mensagemNumeroProcesso(p.tpProc, p.nrProc);
        if (!tamanho.isEmpty())
            f.problema(tamanho);
    }
    f.validade(QStringLiteral("16-Dt. Inicial"), p.iniValid, true);
    f.validade(QStringLiteral("17-Dt. Final"), p.fimValid, false);
    if (modoExclusao(modo))
        return f;
    f.exige(QStringLiteral("20-Processo ou Alvará Judicial"), p.indMatProc);
    if (p.tpProc == QLatin1String("2")) {
        f.exige(QStringLiteral("19-Autoria Judicial"), p.indAutoria);
        f.exige(QStringLiteral("23-UF"), p.ufVara);
        f.exige(QStringLiteral("24-IBGE"), p.codMunic);
        f.exige(QStringLiteral("25-Vara"), p.idVara);
    }
    // Leiaute S-1.3, dadosProc/infoSusp: a suspension goes whole (code, indicator, date of
    // the decision and deposit), or not at all.
    if (temSuspensao(p)) {
        f.exige(QStringLiteral("27-Cód Suspensão"), p.codSusp);
        f.exige(QStringLiteral("28-Indicativo de suspensão de exigibilidade"), p.indSusp);
        f.exige(QStringLiteral("29-Data da Decisão"), p.dtDecisao);
        f.exige(QStringLiteral("30-Ind Depósito"), p.indDeposito);
    }
    return f;
}

void gravaProcessoS1070(ArquivoEvento &a, const ProcessoS1070 &p, const QString &modo)
{
    a.secao(QStringLiteral("ideProcesso"));
    a.chave(QStringLiteral("tpProc"), p.tpProc);
    a.chave(QStringLiteral("nrProc"), p.nrProc);
    a.chave(QStringLiteral("iniValid"), p.iniValid);
    a.chave(QStringLiteral("fimValid"), p.fimValid);
    a.separador();
    if (modoExclusao(modo))
        return;
    a.secao(QStringLiteral("dadosProc"));
    a.chave(QStringLiteral("indAutoria"), p.indAutoria);
    a.chave(QStringLiteral("indMatProc"), p.indMatProc);
    // The observation is a memo: its lines are joined so the file keeps one line per key.
    QString obs = p.observacao;
    obs.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    obs.replace(QLatin1Char('\n'), QLatin1Char(' '));
    obs.replace(QLatin1Char('\r'), QLatin1Char(' '));
    a.chave(QStringLiteral("observacao"), obs.trimmed());
    a.separador();
    if (p.tpProc == QLatin1String("2")) {
        a.secao(QStringLiteral("dadosProcJud"));
        a.chave(QStringLiteral("ufVara"), p.ufVara);
        a.chave(QStringLiteral("codMunic"), p.codMunic);
        a.chave(QStringLiteral("idVara"), p.idVara);
        a.separador();
    }
    if (!temSuspensao(p))
        return;
    a.secao(QStringLiteral("infoSusp01"));
    a.chave(QStringLiteral("codSusp"), p.codSusp);
    a.chave(QStringLiteral("indSusp"), p.indSusp);
    a.chave(QStringLiteral("dtDecisao"), p.dtDecisao);
    a.chave(QStringLiteral("indDeposito"), p.indDeposito);
}

} // namespace zuzaz
