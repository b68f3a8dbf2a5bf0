#include "ConsultasDecimo.h"

#include "data/RotinasDatas.h"

namespace zuzaz {

QString ReferenciaResumoDecimo(const QString &chave)
{
    return QStringLiteral("Ref. ao Mês - ") + NomeMes(chave.left(2).toInt() - 1) + QLatin1Char('/') + chave.mid(2);
}

QString ReferenciaConferenciaDecimo(ParcelaDecimo parcela, int ano)
{
    return (parcela == ParcelaDecimo::Primeira ? QStringLiteral("Referente A Primeira parcela do Décimo do Ano..: ")
                                               : QStringLiteral("Referente A Segunda parcela do Décimo do Ano..: "))
        + QString::number(ano);
}

QString sqlMediasDecimo()
{
    return QStringLiteral(
        "SELECT R.MESANO, R.QUANT, R.VALOR FROM RDEGERAL R"
        " WHERE R.MATFUN = :WMAT AND R.EMPRESA = :WEMP AND R.CODRDE = :WCOD"
        " AND SUBSTRING(R.MESANO FROM 3 FOR 4) = :WANO AND SUBSTRING(R.MESANO FROM 1 FOR 2) < '13'"
        " ORDER BY R.MESANO, R.TIPORDE");
}

QString TituloMediasDecimo(const QString &codigo, const QString &descricao)
{
    return QStringLiteral("Código - ") + codigo.trimmed() + QStringLiteral(" - ") + descricao.trimmed();
}

QString sqlFichaFinanceira()
{
    return QStringLiteral(
        "SELECT F.MESANO, F.BRUTO, F.DESCTO, F.LIQUIDO, F.BASINSS, F.BASIRRF, F.BASFGTS, F.STATUS FROM FOLGERAL F"
        " WHERE F.MATFUN = :WMAT AND F.EMPRESA = :WEMP AND SUBSTRING(F.MESANO FROM 3 FOR 4) = :WANO"
        " ORDER BY F.MESANO");
}

QString sqlFichaFinanceiraItens()
{
    return QStringLiteral(
        "SELECT R.CODRDE, T.DESCRICAO, R.TIPORDE, R.QUANT, R.VALREM, R.VALDES FROM RDEGERAL R"
        " LEFT JOIN TABREMDESC T ON (T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA)"
        " WHERE R.MATFUN = :WMAT AND R.EMPRESA = :WEMP AND R.MESANO = :WMES"
        " ORDER BY R.CODRDE, R.TIPORDE");
}

QString TituloFichaFinanceira(int matFun, const QString &nome, const QDate &admissao)
{
    return QString::number(matFun) + QStringLiteral(" - ") + nome.trimmed() + QStringLiteral(" - Admissão..: ")
        + admissao.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace zuzaz
