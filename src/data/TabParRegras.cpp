#include "TabParRegras.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QHash>

namespace zuzaz {

QStringList camposObrigatoriosParametros()
{
    return {QStringLiteral("FAIXA4IRRFI"), QStringLiteral("FAIXA4IRRFF"), QStringLiteral("DEDUC4IRRF"),
            QStringLiteral("FAIXA5IRRF"),  QStringLiteral("DEDUC5IRRF"),  QStringLiteral("AUX_CRECHE"),
            QStringLiteral("VLALIMENT"),   QStringLiteral("PERCENALIMENT")};
}

void defineCamposParametros(ClientDataSet &parametros)
{
    for (const QString &campo : camposObrigatoriosParametros())
        parametros.persistentField(campo).setRequired(true);
    // The names a refusal gives them: the clerk's words, as the table screen shows them.
    static const char *const rotulos[][2] = {
        {"FAIXA4IRRFI", "IRRF 4ª faixa - de"}, {"FAIXA4IRRFF", "IRRF 4ª faixa - até"},
        {"DEDUC4IRRF", "IRRF 4ª faixa - dedução"}, {"FAIXA5IRRF", "IRRF 5ª faixa - acima de"},
        {"DEDUC5IRRF", "IRRF 5ª faixa - dedução"}, {"AUX_CRECHE", "Auxílio creche"},
        {"VLALIMENT", "Valor pensão alimentícia"}, {"PERCENALIMENT", "% pensão alimentícia"}};
    for (const auto &r : rotulos)
        parametros.persistentField(QString::fromLatin1(r[0])).setDisplayLabel(QString::fromUtf8(r[1]));
    static const char *const valores[] = {
        "SALMIN",      "MENORFX",     "MAIORFX",     "MAIORSF",     "MENORSF",     "MAXINSS",     "MAXIRRF",
        "FAIXA1INSS",  "FAIXA2INSSI", "FAIXA2INSSF", "FAIXA3INSSI", "FAIXA3INSSF", "FAIXA4INSSI", "FAIXA4INSSF",
        "FAIXA1IRRF",  "DEDUC1IRRF",  "FAIXA2IRRFI", "FAIXA2IRRFF", "DEDUC2IRRF",  "FAIXA3IRRFI", "FAIXA3IRRFF",
        "DEDUC3IRRF",  "FAIXA4IRRFI", "FAIXA4IRRFF", "DEDUC4IRRF",  "FAIXA5IRRF",  "DEDUC5IRRF",  "DEDDEP",
        "AUX_CRECHE",  "VLALIMENT",   "DESCSIMPIRRF", "REDIRRFISENTO", "REDIRRFMAX", "REDIRRFLIMITE",
        "REDIRRFCONST"};
    for (const char *campo : valores)
        parametros.persistentField(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral("#,##0.00"));
}

std::optional<QString> faixaSeguinte(const QString &campoSaido)
{
    static const QHash<QString, QString> seguinte{
        {QStringLiteral("FAIXA1INSS"), QStringLiteral("FAIXA2INSSI")},
        {QStringLiteral("FAIXA2INSSF"), QStringLiteral("FAIXA3INSSI")},
        {QStringLiteral("FAIXA3INSSF"), QStringLiteral("FAIXA4INSSI")},
        {QStringLiteral("FAIXA1IRRF"), QStringLiteral("FAIXA2IRRFI")},
        {QStringLiteral("FAIXA2IRRFF"), QStringLiteral("FAIXA3IRRFI")},
        {QStringLiteral("FAIXA3IRRFF"), QStringLiteral("FAIXA4IRRFI")},
        // the fifth band starts after the fourth one's upper limit, set once its rate is typed
        {QStringLiteral("ALQ4IRRF"), QStringLiteral("FAIXA5IRRF")},
    };
    const auto it = seguinte.constFind(campoSaido.trimmed().toUpper());
    if (it == seguinte.constEnd())
        return std::nullopt;
    return it.value();
}

QString limiteDaFaixa(const QString &campoSaido)
{
    const QString campo = campoSaido.trimmed().toUpper();
    return campo == QLatin1String("ALQ4IRRF") ? QStringLiteral("FAIXA4IRRFF") : campo;
}

Currency limiteInferiorSeguinte(const Currency &limiteSuperior)
{
    return limiteSuperior + Currency::fromRaw(Currency::Scale / 100);
}

bool encadeiaFaixa(ClientDataSet &parametros, const QString &campoSaido)
{
    const auto destino = faixaSeguinte(campoSaido);
    if (!destino)
        return false;
    if (parametros.state() != DataSetState::Edit && parametros.state() != DataSetState::Insert)
        return false;
    const Field &limite = parametros.fieldByName(limiteDaFaixa(campoSaido));
    if (limite.isNull())
        return false;
    parametros.fieldByName(*destino).setAsCurrency(limiteInferiorSeguinte(limite.asCurrency()));
    return true;
}

QList<int> empresasDaTabelaParametros(db::Connection &connection, int numero)
{
    const auto r = connection.execute(
        QStringLiteral("select CODIGO from EMPRESA where TABPARAMETROS = ? order by CODIGO"), {numero});
    QList<int> empresas;
    for (const auto &row : r.rows)
        empresas << row[0].toInt();
    return empresas;
}

QString textoTabelaEmUso(const QList<int> &empresas)
{
    QStringList codigos;
    for (int e : empresas)
        codigos << QString::number(e);
    return QStringLiteral("Tabela de Parâmetros em uso pela(s) empresa(s): ") + codigos.join(QStringLiteral(", "))
           + QStringLiteral(". Exclusão não permitida.");
}

} // namespace zuzaz
