#include "EventoS1050.h"

#include "EventosTabela.h"
#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

namespace {

QTime hora(ClientDataSet &t, const char *nome)
{
    const Field &f = t.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QTime() : f.asTime();
}

QString inteiro(ClientDataSet &t, const char *nome)
{
    const Field &f = t.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QString() : QString::number(f.asInteger());
}

bool positivo(const QString &minutos)
{
    bool ok = false;
    return minutos.toInt(&ok) > 0 && ok;
}

} // namespace

HorarioES horarioDaLinha(ClientDataSet &t)
{
    auto c = [&](const char *nome) { return t.fieldByName(QString::fromLatin1(nome)).asString().trimmed(); };
    HorarioES h;
    h.codigo = int(t.fieldByName(QStringLiteral("CODIGO")).asInteger());
    h.descricao = c("DESCRICAO");
    h.iniValid = c("ES1050_15");
    h.fimValid = c("ES1050_16");
    h.entrada = hora(t, "ENTRADA01");
    h.saida = hora(t, "SAIDA02");
    h.durJornada = inteiro(t, "ES1050_20");
    h.perHorFlexivel = c("ES1050_21");
    h.tpInterv = c("ES1050_23");
    h.durInterv = inteiro(t, "ES1050_24");
    h.iniInterv = hora(t, "SAIDA01");
    h.termInterv = hora(t, "ENTRADA02");
    return h;
}

QString nomeHorario(const HorarioES &h)
{
    return QStringLiteral("Horário ") + QString::number(h.codigo) + QStringLiteral(" - ") + h.descricao;
}

QString horaEvento(const QTime &hora)
{
    return hora.isValid() ? hora.toString(QStringLiteral("HHmm")) : QString();
}

QString codigoHorario(const QString &prefixo, int codigo)
{
    return prefixo.trimmed() + StrZero(codigo, 5);
}

bool temIntervalo(const HorarioES &h)
{
    return !h.tpInterv.isEmpty() || positivo(h.durInterv) || h.iniInterv.isValid() || h.termInterv.isValid();
}

QStringList faltasS1050(const HorarioES &h, const QString &modo)
{
    QStringList faltas;
    confereValidade(faltas, QStringLiteral("15-Dt. Inicial"), h.iniValid, QStringLiteral("16-Dt. Final"), h.fimValid);
    if (ehExclusao(modo))
        return faltas;
    if (!h.entrada.isValid())
        faltas << QStringLiteral("18-Entrada");
    if (!h.saida.isValid())
        faltas << QStringLiteral("19-Saída");
    if (!positivo(h.durJornada))
        faltas << QStringLiteral("20-Jor Min");
    if (h.perHorFlexivel != QLatin1String("S") && h.perHorFlexivel != QLatin1String("N"))
        faltas << QStringLiteral("21-Flexivel");
    if (temIntervalo(h)) {
        if (h.tpInterv != QLatin1String("1") && h.tpInterv != QLatin1String("2"))
            faltas << QStringLiteral("23-Intervalo");
        if (!positivo(h.durInterv))
            faltas << QStringLiteral("24-Duração");
    }
    return faltas;
}

void gravaS1050(ArquivoEvento &arq, const QString &prefixo, const HorarioES &h, const QString &modo)
{
    arq.secao(QStringLiteral("ideHorContratual"));
    arq.chave(QStringLiteral("codHorContrat"), codigoHorario(prefixo, h.codigo));
    arq.chave(QStringLiteral("iniValid"), h.iniValid);
    arq.chave(QStringLiteral("fimValid"), h.fimValid);
    arq.separador();
    if (ehExclusao(modo))
        return;
    arq.secao(QStringLiteral("dadosHorContratual"));
    arq.chave(QStringLiteral("hrEntr"), horaEvento(h.entrada));
    arq.chave(QStringLiteral("hrSaida"), horaEvento(h.saida));
    arq.chave(QStringLiteral("durJornada"), h.durJornada);
    arq.chave(QStringLiteral("perHorFlexivel"), h.perHorFlexivel);
    arq.separador();
    if (!temIntervalo(h))
        return;
    arq.secao(QStringLiteral("horarioIntervalo01"));
    arq.chave(QStringLiteral("tpInterv"), h.tpInterv);
    arq.chave(QStringLiteral("durInterv"), h.durInterv);
    arq.chave(QStringLiteral("iniInterv"), horaEvento(h.iniInterv));
    arq.chave(QStringLiteral("termInterv"), horaEvento(h.termInterv));
}

} // namespace zuzaz
