#include "EventoS1060.h"

#include "EventosTabela.h"
#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"

#include <QRegularExpression>

namespace zuzaz {

AmbienteES ambienteDaLinha(ClientDataSet &t, ClientDataSet &fatores)
{
    auto c = [&](const char *nome) { return t.fieldByName(QString::fromLatin1(nome)).asString().trimmed(); };
    AmbienteES a;
    a.codigo = int(t.fieldByName(QStringLiteral("CODIGO")).asInteger());
    a.iniValid = c("ES1060_15");
    a.fimValid = c("ES1060_16");
    // The memo may hold line breaks; a line of the event file may not.
    a.descricao = c("ES1060_18");
    a.descricao.replace(QLatin1String("\r\n"), QLatin1String(" "));
    a.descricao.replace(QLatin1Char('\n'), QLatin1Char(' '));
    a.descricao.replace(QLatin1Char('\r'), QLatin1Char(' '));
    a.local = c("ES1060_19");
    a.tpInsc = c("ES1060_20");
    a.nrInsc = c("ES1060_21");
    if (fatores.active()) {
        fatores.first();
        while (!fatores.eof()) {
            a.fatores << fatores.fieldByName(QStringLiteral("COD_FATOR")).asString().trimmed();
            fatores.next();
        }
        fatores.first();
    }
    return a;
}

QString nomeAmbiente(const AmbienteES &a)
{
    return QStringLiteral("Ambiente ") + StrZero(a.codigo, 4) + QStringLiteral(" - ")
        + a.descricao.simplified().left(40);
}

QString codigoAmbiente(const QString &prefixo, int codigo)
{
    return prefixo.trimmed() + StrZero(codigo, 4);
}

QStringList faltasS1060(const AmbienteES &a, const QString &modo)
{
    QStringList faltas;
    confereValidade(faltas, QStringLiteral("15-Dt. Inicial"), a.iniValid, QStringLiteral("16-Dt. Final"), a.fimValid);
    if (ehExclusao(modo))
        return faltas;
    if (a.descricao.isEmpty())
        faltas << QStringLiteral("18-Descrição");
    if (a.local != QLatin1String("1") && a.local != QLatin1String("2"))
        faltas << QStringLiteral("19-Local");
    if (a.tpInsc != QLatin1String("1") && a.tpInsc != QLatin1String("3"))
        faltas << QStringLiteral("20-Tipo Inscrição");
    static const QRegularExpression numero(QStringLiteral("^\\d+$"));
    if (!numero.match(a.nrInsc).hasMatch())
        faltas << QStringLiteral("21-Numero Inscrição (só números)");
    if (a.fatores.contains(QString()))
        faltas << QStringLiteral("o código de cada fator de risco");
    return faltas;
}

void gravaS1060(ArquivoEvento &arq, const QString &prefixo, const AmbienteES &a, const QString &modo)
{
    arq.secao(QStringLiteral("ideAmbiente"));
    arq.chave(QStringLiteral("codAmb"), codigoAmbiente(prefixo, a.codigo));
    arq.chave(QStringLiteral("iniValid"), a.iniValid);
    arq.chave(QStringLiteral("fimValid"), a.fimValid);
    arq.separador();
    if (ehExclusao(modo))
        return;
    arq.secao(QStringLiteral("dadosAmbiente"));
    arq.chave(QStringLiteral("dscAmb"), a.descricao);
    arq.chave(QStringLiteral("localAmb"), a.local);
    arq.chave(QStringLiteral("tpInsc"), a.tpInsc);
    arq.chave(QStringLiteral("nrInsc"), a.nrInsc);
    for (int i = 0; i < a.fatores.size(); ++i) {
        arq.separador();
        arq.secao(QStringLiteral("fatorRisco") + StrZero(i + 1, 3));
        arq.chave(QStringLiteral("codFatRis"), a.fatores.at(i));
    }
}

} // namespace zuzaz
