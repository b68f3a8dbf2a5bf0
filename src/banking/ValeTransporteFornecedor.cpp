#include "ValeTransporteFornecedor.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

int QuantidadeValesFornecedor(int dias, int qtdDia)
{
    return dias * qtdDia;
}

Currency CustoValeFornecedor(int quant, const Currency &custoPassagem)
{
    return (custoPassagem * std::int64_t(quant)).rounded(2, Rounding::HalfAwayZero);
}

Currency CustoPassagemFornecedor(db::Connection &c, int fornecedor)
{
    const auto r = c.execute(QStringLiteral("SELECT CUSTO FROM EMP_TRANSP WHERE CODIGO = ?"), {fornecedor});
    return r.rows.empty() ? Currency() : Currency::fromVariant(r.rows[0][0]).value_or(Currency());
}

QString RecusaExcluiFornecedor(db::Connection &c, int fornecedor)
{
    const auto r = c.execute(QStringLiteral("SELECT FIRST 1 1 FROM VALETRANSP WHERE CODEMP = ?"), {fornecedor});
    return r.rows.empty() ? QString() : QString::fromUtf8("Existe lançamentos para esta empresa impossivel excluir");
}

int ContaValesFornecedor(db::Connection &c, int empresa, int fornecedor, const QString &mesAno)
{
    return c.execute(QStringLiteral("SELECT COUNT(*) FROM VALETRANSP WHERE EMPRESA = ? AND CODEMP = ? AND MESANO = ?"),
                     {empresa, fornecedor, mesAno})
        .rows[0][0]
        .toInt();
}

int DuplicaValesFornecedor(db::Connection &c, int empresa, int fornecedor, const QString &origem,
                           const QString &destino)
{
    db::TransactionScope t(c);
    if (ContaValesFornecedor(c, empresa, fornecedor, destino) > 0)
        return 0;
    const auto r = c.execute(
        QStringLiteral("INSERT INTO VALETRANSP (CODIGO, EMPRESA, MESANO, CODEMP, QUANT, CUSTO, DIAS, NDIAS, QTDDIA, GRUPO) "
                       "SELECT CODIGO, EMPRESA, ?, CODEMP, QUANT, CUSTO, DIAS, NDIAS, QTDDIA, GRUPO FROM VALETRANSP "
                       "WHERE MESANO = ? AND EMPRESA = ? AND CODEMP = ?"),
        {destino, origem, empresa, fornecedor});
    t.commit();
    return int(r.rowsAffected);
}

int AtualizaCustoFornecedor(db::Connection &c, int empresa, int fornecedor, const QString &mesAno)
{
    // whole vouchers times a fare in cents: the product is exact in cents, as
    // CustoValeFornecedor gives it
    db::TransactionScope t(c);
    const Currency custo = CustoPassagemFornecedor(c, fornecedor).rounded(2, Rounding::HalfAwayZero);
    const auto r = c.execute(QStringLiteral("UPDATE VALETRANSP SET CUSTO = COALESCE(QUANT, 0) * CAST(? AS NUMERIC(9,2)) "
                                            "WHERE EMPRESA = ? "
                                            "AND CODEMP = ? AND MESANO = ?"),
                             {QVariant::fromValue(custo), empresa, fornecedor, mesAno});
    t.commit();
    return int(r.rowsAffected);
}

QString ConsultaValesFornecedor()
{
    return QStringLiteral("SELECT V.*, F.NOME FROM VALETRANSP V LEFT JOIN FUNCIONARIOS F ON F.CODIGO = V.CODIGO AND "
                          "F.EMP = V.EMPRESA WHERE V.MESANO = :wmes AND V.CODEMP = :wforn AND V.EMPRESA = :wemp "
                          "ORDER BY F.NOME, V.CODIGO");
}

} // namespace zuzaz
