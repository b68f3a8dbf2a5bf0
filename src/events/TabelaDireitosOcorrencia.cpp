#include "TabelaDireitosOcorrencia.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

std::optional<QString> RecusaDireitosOcorrencia(db::Connection &c, const QVariant &codigo, const QVariant &codigoLido)
{
    if (!codigo.isValid() || codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return QStringLiteral("Informe o código da ocorrência.");
    bool ok = false;
    const int cod = codigo.toString().trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("Código de ocorrência inválido: %1.").arg(codigo.toString().trimmed());
    if (c.execute(QStringLiteral("select 1 from taboco where codigo = ?"), {cod}).rows.empty())
        return QStringLiteral("A ocorrência %1 não está cadastrada na tabela de ocorrências.").arg(cod);
    const bool mesmo = codigoLido.isValid() && !codigoLido.isNull() && codigoLido.toInt() == cod;
    if (!mesmo && !c.execute(QStringLiteral("select 1 from rescisaodireitos where codigo = ?"), {cod}).rows.empty())
        return QStringLiteral("Já existem direitos rescisórios cadastrados para a ocorrência %1.").arg(cod);
    return std::nullopt;
}

} // namespace zuzaz
