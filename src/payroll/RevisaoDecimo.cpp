#include "payroll/RevisaoDecimo.h"

#include "data/RegrasIRRF.h"
#include "payroll/DecimoTerceiro.h"
#include "payroll/RegrasINSS.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QDate>
#include <algorithm>
#include <map>

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

Currency centavos(const Currency &v)
{
    return v.rounded(2, Rounding::HalfAwayZero);
}

} // namespace

RevisaoDecimo RevisaoVariaveisDecimo(db::Connection &c, int empresa, int matFun, int ano, int tabParametros)
{
    RevisaoDecimo r;
    const QString chave = chaveDecimo(ano, ParcelaDecimo::Segunda);
    const auto cab = c.execute(QStringLiteral("SELECT BASINSS, BASIRRF FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? "
                                              "AND MESANO = ?"),
                               {matFun, empresa, chave});
    if (cab.rows.empty())
        return r;
    const std::vector<VariavelDecimo> variaveis = VariaveisDoDecimo(c, empresa, matFun, ano, 12);
    // December not released: the 13th is still on 1/11 and nothing can be revised yet
    if (variaveis.empty() || variaveis.front().divisor != 12)
        return r;

    const auto emp = c.execute(QStringLiteral("SELECT MEDIA_MESES FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    const int mediaMeses = emp.rows.empty() ? 0 : int(emp.rows[0][0].toLongLong());
    // What the 13th paid under each code: as the average (kind 7) and otherwise.
    std::map<QString, std::pair<Currency, bool>> pagos;
    for (const auto &p : c.execute(QStringLiteral("SELECT CODRDE, TIPORDE, SUM(VALOR) FROM RDEGERAL WHERE MATFUN = ? "
                                                  "AND EMPRESA = ? AND MESANO = ? GROUP BY CODRDE, TIPORDE"),
                                   {matFun, empresa, chave})
                             .rows) {
        auto &pago = pagos[p[0].toString().trimmed()];
        if (p[1].toLongLong() == 7)
            pago.first += moeda(p[2]);
        else
            pago.second = true;
    }
    Currency diferenca;
    for (const VariavelDecimo &v : variaveis) {
        const auto it = pagos.find(v.codigo);
        if (it != pagos.end() && it->second.second)
            continue;
        const Currency devido = v.meses >= mediaMeses ? v.valor() : Currency();
        diferenca += devido - (it == pagos.end() ? Currency() : it->second.first);
    }
    r.diferenca = centavos(diferenca);
    if (r.diferenca.isZero())
        return r;

    // the statutory table in force on the 13th's day, else the run's
    ClientDataSet par;
    par.setConnection(&c);
    par.setCommandText(QStringLiteral("SELECT * FROM TABPARAMETROS WHERE DATAINI <= :WDIA AND (DATAFIM IS NULL OR "
                                      "DATAFIM >= :WDIA2) ORDER BY DATAINI DESC, NUMERO"));
    par.paramByName(QStringLiteral("WDIA")).setAsDate(QDate(ano, 12, 31));
    par.paramByName(QStringLiteral("WDIA2")).setAsDate(QDate(ano, 12, 31));
    par.open();
    if (par.isEmpty()) {
        par.close();
        par.setCommandText(QStringLiteral("SELECT * FROM TABPARAMETROS WHERE NUMERO = :WNUM"));
        par.paramByName(QStringLiteral("WNUM")).setAsInteger(tabParametros);
        par.open();
    }
    if (par.isEmpty())
        return r;

    const auto f = c.execute(QStringLiteral("SELECT F.NOME, F.PROLABORE, F.TIPCON, T.CODTCM, F.DESC_IR FROM FUNCIONARIOS F "
                                            "LEFT JOIN TIPOCONTRATO T ON T.CODIGO = F.CODCON AND T.EMPRESA = F.EMP "
                                            "WHERE F.CODIGO = ? AND F.EMP = ?"),
                             {matFun, empresa});
    if (f.rows.empty())
        return r;
    const db::Row &fun = f.rows[0];
    FuncionarioINSS fi;
    fi.nome = fun[0].toString().trimmed();
    fi.prolabore = fun[1].toString().trimmed();
    fi.tipcon = int(fun[2].toLongLong());
    fi.codtcm = fun[3].toString().trimmed();

    // INSS of the 13th on its whole base, revised less as released
    const TabelaINSS tabInss = tabelaINSS(par);
    const Currency baseInss = moeda(cab.rows[0][0]);
    const Currency inssAntes = centavos(regraINSS(baseInss, tabInss, fi).valor);
    const Currency inssDepois = centavos(regraINSS(baseInss + r.diferenca, tabInss, fi).valor);
    r.inss = inssDepois - inssAntes;

    // income tax of the 13th alone, on its taxable income revised less as released
    if (fun[4].toString().trimmed() != QLatin1String("N")) {
        const auto renda = c.execute(QStringLiteral("SELECT RENDIMENTO FROM FOLGERAL_RENDIMENTO_IRRF(?, ?, ?)"),
                                     {matFun, empresa, chave});
        const Currency rendimento = renda.rows.empty() ? Currency() : moeda(renda.rows[0][0]);
        const TabelaIRRF tabIrrf = tabelaIRRF(par);
        const Currency baseAntes = moeda(cab.rows[0][1]);
        const Currency baseDepois = std::max(Currency(), baseAntes + r.diferenca - r.inss);
        const Currency rendimentoDepois = rendimento + r.diferenca;
        const ResultadoIRRF antes = regraIRRFDecimo(baseAntes, tabIrrf, std::max(rendimento, baseAntes));
        const ResultadoIRRF depois = regraIRRFDecimo(baseDepois, tabIrrf, std::max(rendimentoDepois, baseDepois));
        r.irrf = centavos(depois.valor) - centavos(antes.valor);
        r.aliquotaIrrf = depois.aliquota;
    }
    return r;
}

} // namespace zuzaz
