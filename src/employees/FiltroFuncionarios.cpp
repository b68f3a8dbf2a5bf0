/*
 * Builds the SELECT and its named parameters for the employee list and runs nothing itself. Each
 * function starts from the company condition or includes it, and values go in as parameters while
 * the SQL text is put together from fixed pieces.
 */
#include "FiltroFuncionarios.h"

namespace zuzaz {

ConsultaPesquisa ConsultaListaFuncionarios(SituacaoLista situacao, const QString &unidade, int empresa)
{
    ConsultaPesquisa c;
    c.sql = QStringLiteral("select * from funcionarios where EMP = :WEMP");
    c.params.insert(QStringLiteral("WEMP"), empresa);
    switch (situacao) {
    case SituacaoLista::Todos:
        break;
    case SituacaoLista::Ativos:
        c.sql += QStringLiteral(" and codaft = 0");
        break;
    case SituacaoLista::Desligados:
        c.sql += QStringLiteral(" and codaft > 0 and codaft < 100");
        break;
    case SituacaoLista::AfastadosFerias:
        c.sql += QStringLiteral(" and codaft > 100");
        break;
    }
    const QString unid = unidade.trimmed();
    if (!unid.isEmpty()) {
        // The unit is compared with three characters, so sector "0120045" belongs to unit "012". A
        // blank unit adds no condition.
        c.sql += QStringLiteral(" and substring(setor from 1 for 3) = :WUNI");
        c.params.insert(QStringLiteral("WUNI"), unid);
    }
    return c;
}

ConsultaPesquisa ConsultaPesquisaFuncionarios(PesquisaPor por, const QString &texto, int empresa)
{
    ConsultaPesquisa c;
    // The code is cast to text so that it can be searched by prefix: "12" finds 12, 120 and 1234.
    const QString coluna = por == PesquisaPor::Codigo ? QStringLiteral("cast(codigo as varchar(12))")
                                                      : QStringLiteral("nome");
    c.sql = QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE ") + coluna
            + QStringLiteral(" starting with :WTXT and EMP = :WEMP");
    c.params.insert(QStringLiteral("WTXT"), texto.toUpper());
    c.params.insert(QStringLiteral("WEMP"), empresa);
    return c;
}

} // namespace zuzaz
