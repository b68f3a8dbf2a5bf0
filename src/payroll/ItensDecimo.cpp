#include "ItensDecimo.h"

#include "data/ItemMes.h"
#include "payroll/CalculoFolha.h"
#include "platform/db/FbConnection.h"

#include <optional>

namespace zuzaz {

namespace {

// The employee's header in the run: empty when it may be changed, else the refusal.
QString RecusaCabecalho(db::Connection &c, const OpcoesDecimo &o, int matFun)
{
    const auto h = c.execute(QStringLiteral("SELECT STATUS FROM FOLMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                             {matFun, o.chave(), o.empresa});
    if (h.rows.empty())
        return QStringLiteral("Funcionário %1 não consta nesta folha de décimo terceiro").arg(matFun);
    if (h.rows[0][0].toLongLong() == 2)
        return QStringLiteral("Registro já foi liberado...");
    return QString();
}

// The change f (returning a refusal or empty) and the recalculation, in one transaction:
// the caller's open one (which it ends; a refusal leaves it to be rolled back), or one of
// its own.
template <typename F>
QString ComRecalculo(db::Connection &c, const OpcoesDecimo &o, int matFun, F &&f)
{
    std::optional<db::TransactionScope> t;
    if (!c.inTransaction())
        t.emplace(c);
    const QString recusa = RecusaCabecalho(c, o, matFun);
    if (!recusa.isEmpty())
        return recusa;
    const QString r = f();
    if (!r.isEmpty())
        return r;
    try {
        CalculoDecimo(c, o).calcula(matFun);
    } catch (const RecusaCalculo &e) {
        return e.mensagem();
    }
    if (t)
        t->commit();
    return QString();
}

// Whether the employee has an item of this code, kind and TIPO in the run.
bool TemItemManual(db::Connection &c, const OpcoesDecimo &o, int matFun, const QString &codigo, int tipoRde,
                   int tipo)
{
    const auto r = c.execute(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? "
                                            "AND CODRDE = ? AND TIPORDE = ? AND TIPO = ?"),
                             {matFun, o.chave(), o.empresa, codigo, TipoRdeDoCodigo(codigo, tipoRde), tipo});
    return !r.rows.empty() && r.rows[0][0].toLongLong() > 0;
}

} // namespace

QString IncluiItemDecimo(db::Connection &c, const OpcoesDecimo &o, const ItemManual &item)
{
    return ComRecalculo(c, o, item.matFun, [&]() -> QString {
        const auto cat = c.execute(QStringLiteral("SELECT COUNT(*) FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"),
                                   {item.codigo, o.empresa});
        if (cat.rows.empty() || cat.rows[0][0].toLongLong() == 0)
            return QStringLiteral("Código \"") + item.codigo + QStringLiteral("\" não existe na tabela de Rem/Desc");
        if (item.valor <= Currency())
            return QStringLiteral("Código - ") + item.codigo + QStringLiteral(": o valor deve ser maior que zero");
        if (TemItemManual(c, o, item.matFun, item.codigo, item.tipoRde, 1)) {
            const auto f = c.execute(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                                     {item.matFun, o.empresa});
            const QString nome = f.rows.empty() ? QString::number(item.matFun) : f.rows[0][0].toString().trimmed();
            return QStringLiteral("Código - ") + item.codigo + QStringLiteral(" Já lançado para ") + nome;
        }
        GravaItemManual(c, o.empresa, o.chave(), item);
        return QString();
    });
}

QString AlteraItemDecimo(db::Connection &c, const OpcoesDecimo &o, const ItemManual &item)
{
    return ComRecalculo(c, o, item.matFun, [&]() -> QString {
        if (!TemItemManual(c, o, item.matFun, item.codigo, item.tipoRde, 1))
            return QStringLiteral("Não é possivel alterar este lançamento");
        if (item.valor <= Currency())
            return QStringLiteral("Código - ") + item.codigo + QStringLiteral(": o valor deve ser maior que zero");
        c.execute(QStringLiteral("UPDATE RDEMES SET QUANT = ?, VALOR = ? WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? "
                                 "AND CODRDE = ? AND TIPORDE = ? AND TIPO = 1"),
                  {QVariant::fromValue(item.quant), QVariant::fromValue(item.valor), item.matFun, o.chave(), o.empresa,
                   item.codigo, TipoRdeDoCodigo(item.codigo, item.tipoRde)});
        return QString();
    });
}

QString ExcluiItemDecimo(db::Connection &c, const OpcoesDecimo &o, int matFun, const QString &codigo, int tipoRde)
{
    return ComRecalculo(c, o, matFun, [&]() -> QString {
        if (!TemItemManual(c, o, matFun, codigo, tipoRde, 1))
            return QStringLiteral("Não é possivel excluir este lançamento");
        c.execute(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? AND CODRDE = ? "
                                 "AND TIPORDE = ? AND TIPO = 1"),
                  {matFun, o.chave(), o.empresa, codigo, TipoRdeDoCodigo(codigo, tipoRde)});
        return QString();
    });
}

QString RemoveDaFolhaDecimo(db::Connection &c, const OpcoesDecimo &o, int matFun)
{
    db::TransactionScope t(c);
    const QString recusa = RecusaCabecalho(c, o, matFun);
    if (!recusa.isEmpty())
        return recusa;
    c.execute(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
              {matFun, o.chave(), o.empresa});
    c.execute(QStringLiteral("DELETE FROM FOLMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
              {matFun, o.chave(), o.empresa});
    t.commit();
    return QString();
}

} // namespace zuzaz
