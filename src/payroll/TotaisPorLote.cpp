#include "payroll/TotaisPorLote.h"

#include "platform/db/EscritasAdiadas.h"

#include <QRegularExpression>

namespace zuzaz {

namespace {

// The writes of a table of items (insert, delete, update, upsert) sent together between the
// procedure that defers its header's totals and the one that recomputes the pending ones.
std::shared_ptr<const db::Agrupamento> grupoDeItens(const QString &itens, const QString &cabecalho)
{
    auto g = std::make_shared<db::Agrupamento>();
    const QRegularExpression escritaDeItem(
        QStringLiteral("^\\s*(?:INSERT\\s+INTO|DELETE\\s+FROM|UPDATE(?:\\s+OR\\s+INSERT\\s+INTO)?)\\s+%1\\b").arg(itens),
        QRegularExpression::CaseInsensitiveOption);
    g->aceita = [escritaDeItem](const QString &sql) { return escritaDeItem.match(sql).hasMatch(); };
    g->abertura = QStringLiteral("EXECUTE PROCEDURE %1_TOTAIS_ADIA;").arg(cabecalho);
    g->fecho = QStringLiteral("EXECUTE PROCEDURE %1_TOTAIS_PENDENTES;").arg(cabecalho);
    return g;
}

} // namespace

std::shared_ptr<const db::Agrupamento> totaisDoCabecalhoPorLote()
{
    static const auto grupo = grupoDeItens(QStringLiteral("RDEMES"), QStringLiteral("FOLMES"));
    return grupo;
}

std::shared_ptr<const db::Agrupamento> totaisDoHistoricoPorLote()
{
    static const auto grupo = grupoDeItens(QStringLiteral("RDEGERAL"), QStringLiteral("FOLGERAL"));
    return grupo;
}

} // namespace zuzaz
