#include "ConversaoDecimo.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"

#include <QDate>

namespace zuzaz {

ResultadoConversaoDecimo ConverteDecimo(db::Connection &con, int empresa, int matfun, const QString &ano)
{
    ResultadoConversaoDecimo res;
    const int a = ano.trimmed().toInt();
    if (a < 1900 || a > 9999) {
        res.mensagem = QStringLiteral("Ano base inválido: %1.").arg(ano);
        return res;
    }
    const QString mes13 = QStringLiteral("13") + QString::number(a);

    db::TransactionScope tr(con);
    if (con.execute(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                    {matfun, empresa, mes13})
            .rows[0][0]
            .toInt() > 0) {
        res.mensagem = QStringLiteral("Décimo Já Lançado");
        return res;
    }
    const auto func = con.execute(
        QStringLiteral("SELECT SETOR, CODCON, FUNCAO FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {matfun, empresa});
    if (func.rows.empty()) {
        res.mensagem = QStringLiteral("Funcionário %1 não encontrado no cadastro da empresa.").arg(matfun);
        return res;
    }
    // The advances of the year's months, oldest first: the latest gives the incidences.
    const auto itens = con.execute(
        QStringLiteral("SELECT VALOR, INCADC, INCEXTRA, INCFGTS, INCINSS, INCIRRF, INCRSR, INCSINDICAL, DECIMO, FERIAS "
                       "FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? AND CODRDE = '109' "
                       "AND SUBSTRING(MESANO FROM 3 FOR 4) = ? AND SUBSTRING(MESANO FROM 1 FOR 2) BETWEEN '01' AND '12' "
                       "ORDER BY SUBSTRING(MESANO FROM 1 FOR 2)"),
        {matfun, empresa, QString::number(a)});
    if (itens.rows.empty()) {
        res.mensagem =
            QStringLiteral("Funcionário %1 sem adiantamento de 13º (109) nos meses de %2: nada a converter.").arg(matfun).arg(a);
        return res;
    }
    Currency total;
    for (const auto &w : itens.rows)
        total += Currency::fromVariant(w[0]).value_or(Currency());
    const auto &ultimo = itens.rows.back();

    const QDate inicio(a, 12, 1);
    const QDate fim(a, 12, inicio.daysInMonth());
    const auto &f = func.rows[0];
    con.execute(QStringLiteral("INSERT INTO FOLGERAL (EMPRESA, MATFUN, MESANO, STATUS, LOTE, DATINI, DATFIM, CODSET, "
                               "CODCON, FUNCAO) VALUES (?, ?, ?, 9, 0, ?, ?, ?, ?, ?)"),
                {empresa, matfun, mes13, inicio, fim, f[0], f[1].isNull() ? QVariant(0) : f[1], f[2]});
    con.execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, INCADC, INCEXTRA, INCFGTS, "
                               "INCINSS, INCIRRF, INCRSR, INCSINDICAL, DECIMO, FERIAS, VALOR, QUANT, TIPO) "
                               "VALUES (?, ?, ?, '101', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 30, 0)"),
                {matfun, empresa, mes13, ultimo[1], ultimo[2], ultimo[3], ultimo[4], ultimo[5], ultimo[6], ultimo[7],
                 ultimo[8], ultimo[9], QVariant::fromValue(total)});
    tr.commit();
    res.convertido = true;
    res.itensConvertidos = int(itens.rows.size());
    res.mensagem = QStringLiteral("Décimo convertido: %1 adiantamento(s) lançado(s) no mês 13/%2.")
                       .arg(res.itensConvertidos)
                       .arg(a);
    return res;
}

} // namespace zuzaz
