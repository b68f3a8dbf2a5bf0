#include "HistoricoSalario.h"

#include "RegrasOcorrencias.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

} // namespace

int GeraHistoricoSalario(db::Connection &con, int matFun, int empresa)
{
    QList<LinhaHistoricoSalario> existentes;
    for (const auto &l : con.execute(QStringLiteral("select DATA, VL_SALARIO from FUNCIONARIOS_SAL "
                                                    "where MATFUN = ? and EMPRESA = ?"),
                                     {matFun, empresa})
                             .rows)
        existentes.append({l[0].toDate(), dinheiro(l[1]), QString(), QString()});
    QList<MesFolha> meses;
    for (const auto &l :
         con.execute(QStringLiteral("select MESANO, SALMES, FUNCAO from FOLGERAL where MATFUN = ? and EMPRESA = ? "
                                    "and substring(MESANO from 1 for 2) < '13'"),
                     {matFun, empresa})
             .rows)
        meses.append({l[0].toString().trimmed(), dinheiro(l[1]), l[2].toString().trimmed()});
    const QList<LinhaHistoricoSalario> novas = HistoricoSalarioAIncluir(meses, existentes);
    db::TransactionScope transacao(con);
    for (const LinhaHistoricoSalario &n : novas)
        con.execute(QStringLiteral("insert into FUNCIONARIOS_SAL (MATFUN, EMPRESA, DATA, MOTIVO, FUNCAO, VL_SALARIO) "
                                   "values (?, ?, ?, ?, ?, ?)"),
                    {matFun, empresa, n.data, n.motivo, n.funcao, QVariant::fromValue(n.salario)});
    transacao.commit();
    return int(novas.size());
}

} // namespace zuzaz
