#include "payroll/FaltasFerias.h"

#include "data/Sessao.h"
#include "payroll/ReciboFerias.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

std::optional<int> FaltasNoPeriodo(db::Connection &c, int matFun, int empresa, const QDate &inicio, const QDate &fim)
{
    const auto r = c.execute(QStringLiteral("SELECT SUM(QUANT) FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? "
                                            "AND CODRDE = '507' AND DATINI >= ? AND DATFIM <= ?"),
                             {matFun, empresa, inicio, fim});
    // QUANT is NUMERIC: read as Currency, never through a double of the variant
    if (r.rows.empty() || r.rows[0][0].isNull())
        return std::nullopt;
    const Currency total = Currency::fromVariant(r.rows[0][0]).value_or(Currency());
    return int(total.raw() / Currency::Scale);  // whole days
}

std::optional<FaltasDoPeriodo> FaltasDoPeriodoAquisitivo(db::Connection &c, int matFun, const QDate &inig01)
{
    const int empresa = sessao().CodEmpresa;
    const auto rec = c.execute(QStringLiteral("SELECT INIAQU, FIMAQU FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? "
                                              "AND INIG01 = ?"),
                               {matFun, empresa, inig01});
    if (rec.rows.empty())
        return std::nullopt;
    FaltasDoPeriodo f;
    f.iniAqu = rec.rows[0][0].toDate();
    f.fimAqu = rec.rows[0][1].toDate();
    if (f.iniAqu.isValid() && f.fimAqu.isValid()) {
        const auto r = c.execute(
            QStringLiteral("SELECT MESANO, DATINI, DATFIM, SUM(QUANT) FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? "
                           "AND CODRDE = '507' AND DATINI >= ? AND DATFIM <= ? GROUP BY MESANO, DATINI, DATFIM "
                           "HAVING SUM(QUANT) > 0 ORDER BY DATINI, MESANO"),
            {matFun, empresa, f.iniAqu, f.fimAqu});
        Currency total;
        for (const auto &row : r.rows) {
            FaltasDoMes m{row[0].toString().trimmed(), row[1].toDate(), row[2].toDate(),
                          Currency::fromVariant(row[3]).value_or(Currency())};
            total += m.quantidade;
            f.meses.push_back(m);
        }
        // the tab counts whole days, as the receipt's FALTAS
        f.faltas = int(total.toDouble());
    }
    f.diasDireito = DiasDeDireito(c, f.faltas).value_or(0);
    return f;
}

} // namespace zuzaz
