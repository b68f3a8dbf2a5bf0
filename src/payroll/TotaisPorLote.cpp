#include "payroll/TotaisPorLote.h"

#include "platform/db/EscritasAdiadas.h"

#include <QRegularExpression>

namespace zuzaz {

namespace {

// An update of these tables alone, or a block of such updates and nothing else: it neither
// reads nor writes items or headers, and fires no trigger that does.
bool soAtualiza(const QString &sql, const QStringList &tabelas)
{
    static const QRegularExpression bloco(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression atualizacao(QStringLiteral("^\\s*UPDATE\\s+(\\w+)\\s+SET\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression outroComando(
        QStringLiteral("\\b(?:INSERT|DELETE|MERGE|SELECT|RETURNS|RETURNING|PROCEDURE|FUNCTION|STATEMENT|EXECUTE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tabelaAtualizada(QStringLiteral("\\bUPDATE\\s+(\\w+)"),
                                                     QRegularExpression::CaseInsensitiveOption);
    const auto e = bloco.match(sql);
    if (!e.hasMatch()) {
        const auto a = atualizacao.match(sql);
        return a.hasMatch() && tabelas.contains(a.captured(1), Qt::CaseInsensitive) &&
               !outroComando.match(sql).hasMatch();
    }
    const QString corpo = sql.mid(e.capturedEnd());
    if (outroComando.match(corpo).hasMatch())
        return false;
    bool alguma = false;
    for (auto it = tabelaAtualizada.globalMatch(corpo); it.hasNext();) {
        if (!tabelas.contains(it.next().captured(1), Qt::CaseInsensitive))
            return false;
        alguma = true;
    }
    return alguma;
}

// The writes of a table of items (insert, delete, update, upsert) sent together between the
// procedure that defers its header's totals and the one that recomputes the pending ones.
// Updates of the tables given (none of them the items' or the header's, none with a trigger
// that reaches them) may come between the items and keep the run open: the header owed
// is the same after them.
std::shared_ptr<const db::Agrupamento> grupoDeItens(const QString &itens, const QString &cabecalho,
                                                     const QStringList &entreItens = {})
{
    auto g = std::make_shared<db::Agrupamento>();
    const QRegularExpression escritaDeItem(
        QStringLiteral("^\\s*(?:INSERT\\s+INTO|DELETE\\s+FROM|UPDATE(?:\\s+OR\\s+INSERT\\s+INTO)?)\\s+%1\\b").arg(itens),
        QRegularExpression::CaseInsensitiveOption);
    g->aceita = [escritaDeItem, entreItens](const QString &sql) {
        return escritaDeItem.match(sql).hasMatch() || (!entreItens.isEmpty() && soAtualiza(sql, entreItens));
    };
    g->abertura = QStringLiteral("EXECUTE PROCEDURE %1_TOTAIS_ADIA;").arg(cabecalho);
    g->fecho = QStringLiteral("EXECUTE PROCEDURE %1_TOTAIS_PENDENTES;").arg(cabecalho);
    return g;
}

} // namespace

std::shared_ptr<const db::Agrupamento> totaisDoCabecalhoPorLote()
{
    // the month's values of the fixed items and of their formula components, written by the
    // calculation between an employee's items
    static const auto grupo = grupoDeItens(QStringLiteral("RDEMES"), QStringLiteral("FOLMES"),
                                           {QStringLiteral("RDEFIXAS"), QStringLiteral("FORMULAS_COD")});
    return grupo;
}

std::shared_ptr<const db::Agrupamento> totaisDoHistoricoPorLote()
{
    static const auto grupo = grupoDeItens(QStringLiteral("RDEGERAL"), QStringLiteral("FOLGERAL"));
    return grupo;
}

} // namespace zuzaz
