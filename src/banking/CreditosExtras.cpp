#include "CreditosExtras.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

QString BancoNormalizado(const QString &codigo)
{
    const QString t = codigo.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && !t.isEmpty() ? QString::number(n) : QString();
}

CreditosExtras LeCreditosExtras(db::Connection &con, int empresa, const QString &banco, const QString &mesAno,
                                int lote)
{
    CreditosExtras r;
    const QString doArquivo = BancoNormalizado(banco);
    const auto q = con.execute(
        QStringLiteral("SELECT CODIGO, CODIGOCXA, NOME, BANCO, AGENCIA, TIPO, CONTA, CONTA_DIG, VALOR, MESANO, "
                       "ENVIO_MESANO, ENVIO_LOTE FROM CRED_CONTA WHERE EMPRESA = ? AND DEP = 0 ORDER BY CODIGO"),
        {empresa});
    for (const auto &l : q.rows) {
        const QString nome = l[2].toString().trimmed();
        const QString quem = nome.isEmpty() ? QStringLiteral("Crédito em conta %1").arg(l[0].toInt()) : nome;
        const QString bancoLinha = BancoNormalizado(l[3].toString());
        if (bancoLinha.isEmpty()) {
            r.deixados << quem + QStringLiteral(" (crédito extra) - banco não informado");
            continue;
        }
        if (bancoLinha != doArquivo)
            continue;
        if (l[10].toString().trimmed() == mesAno && !l[11].isNull() && l[11].toInt() != lote) {
            r.deixados << quem + QStringLiteral(" (crédito extra) - já creditado no lote %1 deste mês").arg(l[11].toInt());
            continue;
        }
        CreditoExtra c;
        c.codigo = l[0].toInt();
        c.codigoCaixa = l[1].toInt();
        c.nome = nome;
        c.agencia = l[4].toString().trimmed();
        c.tipo = l[5].toString().trimmed();
        c.conta = l[6].toString().trimmed();
        c.contaDig = l[7].toString().trimmed();
        c.valor = Currency::fromVariant(l[8]).value_or(Currency());
        c.mesAno = l[9].toString().trimmed();
        r.creditos.push_back(c);
    }
    return r;
}

void MarcaCreditosExtrasEnviados(db::Connection &con, const std::vector<CreditoExtra> &creditos,
                                 const QString &mesAno, int lote)
{
    for (const CreditoExtra &c : creditos)
        con.execute(QStringLiteral("UPDATE CRED_CONTA SET ENVIO_MESANO = ?, ENVIO_LOTE = ? WHERE CODIGO = ?"),
                    {mesAno, lote, c.codigo});
}

} // namespace zuzaz
