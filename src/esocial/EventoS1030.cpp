#include "EventoS1030.h"

#include "EventosTabela.h"
#include "platform/dataset/ClientDataSet.h"

#include <QRegularExpression>

namespace zuzaz {

CargoES cargoDaLinha(ClientDataSet &t)
{
    auto c = [&](const char *nome) { return t.fieldByName(QString::fromLatin1(nome)).asString().trimmed(); };
    CargoES r;
    r.codigo = c("CODIGO");
    r.nome = c("NOMECARGO");
    r.cbo = c("CODCBO");
    r.iniValid = c("ES1030_15");
    r.fimValid = c("ES1030_16");
    r.lei = c("LEI");
    const Field &data = t.fieldByName(QStringLiteral("DATA_LEI"));
    r.dataLei = data.isNull() ? QDate() : data.asDate();
    r.sitCarr = c("ES1030_27");
    return r;
}

QString nomeCargo(const CargoES &cargo)
{
    return QStringLiteral("Cargo ") + cargo.codigo + QStringLiteral(" - ") + cargo.nome;
}

QStringList faltasIdentificacaoCargo(const CargoES &cargo, const QString &modo)
{
    QStringList faltas;
    confereValidade(faltas, CampoIniValidCargo, cargo.iniValid, CampoFimValidCargo, cargo.fimValid);
    if (!ehExclusao(modo) && cargo.nome.isEmpty())
        faltas << QStringLiteral("18-Nome do Cargo");
    return faltas;
}

void gravaIdeCargo(ArquivoEvento &arq, const QString &secao, const QString &chave, const QString &codigo,
                   const CargoES &cargo)
{
    arq.secao(secao);
    arq.chave(chave, codigo);
    arq.chave(QStringLiteral("iniValid"), cargo.iniValid);
    arq.chave(QStringLiteral("fimValid"), cargo.fimValid);
}

QStringList faltasS1030(const CargoES &cargo, const QString &modo)
{
    QStringList faltas = faltasIdentificacaoCargo(cargo, modo);
    if (ehExclusao(modo))
        return faltas;
    static const QRegularExpression seisDigitos(QStringLiteral("^\\d{6}$"));
    if (!seisDigitos.match(cargo.cbo).hasMatch())
        faltas << QStringLiteral("19-CBO (6 dígitos)");
    return faltas;
}

void gravaS1030(ArquivoEvento &arq, const QString &prefixo, const CargoES &cargo, const QString &modo)
{
    gravaIdeCargo(arq, QStringLiteral("ideCargo"), QStringLiteral("codCargo"),
                  QStringLiteral("S1030_") + prefixo.trimmed() + cargo.codigo, cargo);
    if (!ehExclusao(modo)) {
        arq.secao(QStringLiteral("dadosCargo"));
        arq.chave(QStringLiteral("nmCargo"), cargo.nome);
        arq.chave(QStringLiteral("codCBO"), cargo.cbo);
    }
    arq.linhaVazia();
}

} // namespace zuzaz
