#include "events/ReajusteFixos.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

QString ConsultaFixosEmpresa()
{
    return QStringLiteral(
        "SELECT X.CODIGO, X.MATFUN, F.NOME, X.CODRDE, T.DESCRICAO, X.TIPRDE, X.INCIDE, X.VALRDE, "
        "CASE X.TIPRDE WHEN 'V' THEN 'Valor' WHEN 'P' THEN 'Percentual' ELSE '' END AS TIPO, "
        "CASE X.INCIDE WHEN 'M' THEN 'Minímo' WHEN 'S' THEN 'Salário' ELSE '' END AS INCIDENCIA "
        "FROM RDEFIXAS X JOIN FUNCIONARIOS F ON F.CODIGO = X.MATFUN AND F.EMP = X.EMPRESA "
        "LEFT JOIN TABREMDESC T ON T.CODIGO = X.CODRDE AND T.EMPRESA = X.EMPRESA "
        "WHERE X.EMPRESA = :WEMP ORDER BY X.CODRDE, F.NOME");
}

Currency valorReajustado(const Currency &valor, const Currency &percentual)
{
    return valor + (valor * percentual) / 100;
}

int GravaReajusteFixos(db::Connection &c, int empresa, const std::vector<std::pair<int, Currency>> &valores)
{
    int gravados = 0;
    db::TransactionScope t(c);
    for (const auto &[codigo, valor] : valores)
        gravados += int(c.execute(QStringLiteral("UPDATE RDEFIXAS SET VALRDE = ? WHERE CODIGO = ? AND EMPRESA = ? "
                                                 "AND TIPRDE = 'V'"),
                                  {QVariant::fromValue(valor), codigo, empresa})
                            .rowsAffected);
    t.commit();
    return gravados;
}

} // namespace zuzaz
