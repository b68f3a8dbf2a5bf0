#include "FeriasNaoGozadas.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

FeriasDoFuncionario LeFeriasDoFuncionario(db::Connection &c, int empresa, int matFun)
{
    FeriasDoFuncionario f;
    const auto fun = c.execute(QStringLiteral("select admissao, vencfer from funcionarios where codigo = ? and emp = ?"),
                               {matFun, empresa});
    if (!fun.rows.empty()) {
        f.admissao = fun.rows[0][0].toDate();
        f.vencFer = fun.rows[0][1].toDate();
    }
    const auto recibos = c.execute(QStringLiteral("select iniaqu, fimaqu, inig01, fimg01, sitrec from recfer "
                                                  "where matfun = ? and empresa = ? order by fimaqu, iniaqu"),
                                   {matFun, empresa});
    f.temRecibo = !recibos.rows.empty();
    for (const auto &r : recibos.rows) {
        const QDate fimAqu = r[1].toDate();
        if (fimAqu.isValid() && (!f.ultimoFimAqu.isValid() || fimAqu > f.ultimoFimAqu))
            f.ultimoFimAqu = fimAqu;
        if (!r[4].isNull() && r[4].toInt() == 0)
            f.recibosAbertos.push_back({r[0].toDate(), fimAqu, r[2].toDate(), r[3].toDate()});
    }
    return f;
}

std::vector<PeriodoFeriasAberto> MontaFeriasNaoGozadas(const FeriasDoFuncionario &f, const QDate &saida,
                                                       InicioSemFerias inicio)
{
    std::vector<PeriodoFeriasAberto> lista;
    if (!f.temRecibo && f.admissao.isValid() && saida.isValid() && f.admissao.daysTo(saida) > 365)
        lista.push_back({f.admissao, f.admissao.addDays(364), {}, {}});
    lista.insert(lista.end(), f.recibosAbertos.begin(), f.recibosAbertos.end());
    if (lista.empty() && f.vencFer.isValid())
        lista.push_back(
            {inicio == InicioSemFerias::AnoAntesDoVencimento ? f.vencFer.addDays(-365) : f.vencFer, saida, {}, {}});
    return lista;
}

std::vector<PeriodoFeriasAberto> FeriasNaoGozadas(db::Connection &c, int empresa, int matFun, const QDate &saida,
                                                  InicioSemFerias inicio)
{
    return MontaFeriasNaoGozadas(LeFeriasDoFuncionario(c, empresa, matFun), saida, inicio);
}

} // namespace zuzaz
