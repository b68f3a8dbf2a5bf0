#include "ImpressaoSIGA.h"

#include "platform/db/FbConnection.h"
#include "statutory/ValoresLidos.h"

namespace zuzaz {

namespace {

using lido::texto;
using lido::valor;

#define S QStringLiteral

} // namespace

std::map<int, std::vector<ItemImpressaoSIGA>> ItensPadraoSIGA(db::Connection &con, int empresa, const QString &mesAno)
{
    // The type's description read apart: a type listed twice must not double the sums.
    std::map<QString, QString> descricao;
    for (const auto &row : con.execute(S("SELECT COD_SIGA, DESCRICAO FROM SIGA_TIPORDE ORDER BY CODIGO")).rows)
        descricao.emplace(texto(row[0]), texto(row[1]));
    const auto r = con.execute(S("SELECT R.MATFUN, T.CODOUT, SUM(R.VALREM), SUM(R.VALDES) FROM RDEGERAL R "
                                 "JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
                                 "WHERE R.EMPRESA = ? AND R.MESANO = ? "
                                 "  AND EXISTS (SELECT 1 FROM SIGA_TIPORDE S WHERE S.COD_SIGA = T.CODOUT) "
                                 "GROUP BY R.MATFUN, T.CODOUT ORDER BY R.MATFUN, T.CODOUT"),
                               {empresa, mesAno});
    std::map<int, std::vector<ItemImpressaoSIGA>> itens;
    for (const auto &row : r.rows) {
        const QString tipo = texto(row[1]);
        itens[row[0].toInt()].push_back({tipo, descricao[tipo], QString(), valor(row[2]), valor(row[3])});
    }
    return itens;
}

std::map<int, std::vector<ItemImpressaoSIGA>> ItensNossoPadraoSIGA(db::Connection &con, int empresa,
                                                                   const QString &mesAno)
{
    std::map<QString, QString> descricao;
    for (const auto &row : con.execute(S("SELECT COD_SIGA, DESCRICAO FROM SIGA_TIPORDE ORDER BY CODIGO")).rows)
        descricao.emplace(texto(row[0]), texto(row[1]));
    // Every history item of the month, its SIGA type's description blank when it has none.
    const auto r = con.execute(S("SELECT R.MATFUN, R.CODRDE, T.DESCRICAO, T.CODOUT, R.VALREM, R.VALDES FROM RDEGERAL R "
                                 "LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
                                 "WHERE R.EMPRESA = ? AND R.MESANO = ? ORDER BY R.MATFUN, R.CODRDE"),
                               {empresa, mesAno});
    std::map<int, std::vector<ItemImpressaoSIGA>> itens;
    for (const auto &row : r.rows) {
        const auto d = descricao.find(texto(row[3]));
        itens[row[0].toInt()].push_back({texto(row[1]), texto(row[2]), d == descricao.end() ? QString() : d->second,
                                         valor(row[4]), valor(row[5])});
    }
    return itens;
}

DescricoesSIGA::DescricoesSIGA(db::Connection &con)
{
    for (const auto &row : con.execute(S("SELECT CODIGO, CODSEC, DESCRICAO FROM SIGA_CLASSE")).rows)
        m_classe[texto(row[0]) + S("|") + texto(row[1])] = texto(row[2]);
    for (const auto &row : con.execute(S("SELECT CODIGO, DESCRICAO FROM SIGA_TIPOCARGO")).rows)
        m_tipo[row[0].toInt()] = texto(row[1]);
    for (const auto &row : con.execute(S("SELECT CODIGO, DESCRICAO FROM SIGA_FUNCAO")).rows)
        m_funcao[row[0].toInt()] = texto(row[1]);
    for (const auto &row : con.execute(S("SELECT SIGACOD, SIGADESC FROM SIGA_CARGOS ORDER BY CODIGO")).rows)
        m_cargo.emplace(texto(row[0]), texto(row[1]));
}

QString DescricoesSIGA::classe(const QString &codigo, const QString &secretaria) const
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return {};
    for (const QString &sec : {secretaria.trimmed(), S("999")})
        if (const auto it = m_classe.find(c + S("|") + sec); it != m_classe.end())
            return it->second;
    const auto it = m_classe.lower_bound(c + S("|"));
    return it != m_classe.end() && it->first.startsWith(c + S("|")) ? it->second : QString();
}

QString DescricoesSIGA::tipoCargo(int codigo) const
{
    const auto it = m_tipo.find(codigo);
    return it == m_tipo.end() ? QString() : it->second;
}

QString DescricoesSIGA::cargo(const QString &codigoSiga) const
{
    const auto it = m_cargo.find(codigoSiga.trimmed());
    return it == m_cargo.end() ? QString() : it->second;
}

QString DescricoesSIGA::funcao(int codigo) const
{
    const auto it = m_funcao.find(codigo);
    return it == m_funcao.end() ? QString() : it->second;
}

} // namespace zuzaz
