#include "payroll/TotaisPorLote.h"

#include "platform/db/EscritasAdiadas.h"

#include <QRegularExpression>

namespace zuzaz {

std::shared_ptr<const db::Agrupamento> totaisDoCabecalhoPorLote()
{
    static const auto grupo = [] {
        auto g = std::make_shared<db::Agrupamento>();
        g->aceita = [](const QString &sql) {
            static const QRegularExpression escritaDeItem(
                QStringLiteral("^\\s*(?:INSERT\\s+INTO|DELETE\\s+FROM|UPDATE(?:\\s+OR\\s+INSERT\\s+INTO)?)\\s+RDEMES\\b"),
                QRegularExpression::CaseInsensitiveOption);
            return escritaDeItem.match(sql).hasMatch();
        };
        g->abertura = QStringLiteral("EXECUTE PROCEDURE FOLMES_TOTAIS_ADIA;");
        g->fecho = QStringLiteral("EXECUTE PROCEDURE FOLMES_TOTAIS_PENDENTES;");
        return std::shared_ptr<const db::Agrupamento>(std::move(g));
    }();
    return grupo;
}

std::shared_ptr<const db::Agrupamento> totaisDoHistoricoPorLote()
{
    static const auto grupo = [] {
        auto g = std::make_shared<db::Agrupamento>();
        g->aceita = [](const QString &sql) {
            static const QRegularExpression escritaDeItem(
                QStringLiteral("^\\s*(?:INSERT\\s+INTO|DELETE\\s+FROM|UPDATE(?:\\s+OR\\s+INSERT\\s+INTO)?)\\s+RDEGERAL\\b"),
                QRegularExpression::CaseInsensitiveOption);
            return escritaDeItem.match(sql).hasMatch();
        };
        g->abertura = QStringLiteral("EXECUTE PROCEDURE FOLGERAL_TOTAIS_ADIA;");
        g->fecho = QStringLiteral("EXECUTE PROCEDURE FOLGERAL_TOTAIS_PENDENTES;");
        return std::shared_ptr<const db::Agrupamento>(std::move(g));
    }();
    return grupo;
}

} // namespace zuzaz
