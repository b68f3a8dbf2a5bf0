#include "MediasFerias.h"

#include "data/Dados.h"
#include "data/HoraExtra.h"
#include "data/RegrasSalario.h"
#include "data/Sessao.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

} // namespace

std::optional<ItemApurado> ApuraItemPeriodo(db::Connection &conexao, int matFun, int empresa, const QString &codigo,
                                            const QDate &inicio, const QDate &fim)
{
    const db::QueryResult r = conexao.execute(
        QStringLiteral("SELECT COUNT(*) AS WMES, SUM(RDEGERAL.QUANT) AS QTD, SUM(RDEGERAL.VALOR) AS VALOR, "
                       "RDEGERAL.CODRDE, TABREMDESC.FERIAS "
                       "FROM RDEGERAL "
                       "INNER JOIN TABREMDESC ON (TABREMDESC.CODIGO = RDEGERAL.CODRDE "
                       "AND TABREMDESC.EMPRESA = RDEGERAL.EMPRESA) "
                       "WHERE RDEGERAL.MATFUN = ? AND RDEGERAL.EMPRESA = ? AND RDEGERAL.CODRDE = ? "
                       "AND RDEGERAL.DATINI BETWEEN ? AND ? "
                       "AND SUBSTRING(RDEGERAL.MESANO FROM 1 FOR 2) NOT IN ('13', '14') "
                       "GROUP BY RDEGERAL.CODRDE, TABREMDESC.FERIAS"),
        {matFun, empresa, codigo, inicio, fim});
    if (r.rows.empty())
        return std::nullopt;
    const db::Row &row = r.rows[0];
    ItemApurado item;
    item.meses = int(row[0].toLongLong());
    item.quantidade = dinheiro(row[1]);
    item.valor = dinheiro(row[2]);
    item.ferias = row[4].isNull() ? QString() : row[4].toString().trimmed();
    return item;
}

Currency ValorMedia(const QString &codigo, const std::optional<ItemApurado> &item, int mediaMeses,
                    const Currency &hora, const Currency &extr110, const Currency &extr125)
{
    if (!item || item->meses < mediaMeses)
        return Currency();
    Currency media;
    if (item->ferias != QLatin1String("M") && !item->quantidade.isZero())
        media = item->valor.divide(item->quantidade, Rounding::HalfEven);
    if (item->ferias == QLatin1String("S")) {
        const Currency *percentual = codigo == QLatin1String("110")   ? &extr110
                                     : codigo == QLatin1String("125") ? &extr125
                                                                      : nullptr;
        if (percentual) {
            // quantity / 12 x (hour + hour x percent / 100) = qtd x hour x (100 + percent) / 1200
            const Currency fator = Currency::fromInt(100) + *percentual;
            const __int128 num = __int128(item->quantidade.raw()) * hora.raw() * fator.raw();
            const __int128 den = __int128(Currency::Scale) * Currency::Scale * 1200;
            media = Currency::fromRaw(std::int64_t(divideRounded(num, den, Rounding::HalfEven)));
        }
    }
    return media;
}

Currency MediasFerias(TDMDados &dados, int matFun, const QString &codigo, const QString &incluiFixos,
                      const QDate &inicio, const QDate &fim, const Currency &salario)
{
    db::Connection &c = dados.TOLV.connection();
    const int empresa = sessao().CodEmpresa;
    const std::optional<ItemApurado> item = ApuraItemPeriodo(c, matFun, empresa, codigo, inicio, fim);
    if (!item)
        return Currency();
    const db::QueryResult emp =
        c.execute(QStringLiteral("SELECT MEDIA_MESES, EXTR110, EXTR125 FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    const int mediaMeses = emp.rows.empty() ? 0 : int(emp.rows[0][0].toLongLong());
    const Currency extr110 = emp.rows.empty() ? Currency() : dinheiro(emp.rows[0][1]);
    const Currency extr125 = emp.rows.empty() ? Currency() : dinheiro(emp.rows[0][2]);
    if (item->meses < mediaMeses)
        return Currency();

    Currency hora;
    if (item->ferias == QLatin1String("S")) {
        SalarioNivelFixos(dados, matFun, 30);
        Currency base = salario;
        if (incluiFixos == QLatin1String("S")) {
            const db::QueryResult fixos = c.execute(
                QStringLiteral("SELECT SUM(VALOR) FROM RDEFIXAS WHERE MATFUN = ? AND EMPRESA = ? AND NUMVEZ < OCORRE "
                               "AND CODRDE < '501'"),
                {matFun, empresa});
            if (!fixos.rows.empty())
                base += dinheiro(fixos.rows[0][0]);
        }
        const db::QueryResult jornada =
            c.execute(QStringLiteral("SELECT JORNADA FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {matFun, empresa});
        hora = valorHora(base, jornada.rows.empty() ? 0 : int(jornada.rows[0][0].toLongLong()));
    }
    return ValorMedia(codigo, item, mediaMeses, hora, extr110, extr125);
}

} // namespace zuzaz
