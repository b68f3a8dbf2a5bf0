#include "ExtrasMes.h"

#include "platform/db/FbConnection.h"

#include <algorithm>

namespace zuzaz {

namespace {

const char *const Colunas[] = {"QTDEXT", "QTDEXT1", "QTADCHS", "QTADCH1", "DSR", "QTDADC",
                               "QTDFOLGA", "QTDRSR", "DSRFER", "QTDATZ", "QTDFALTA", "SEMFALTA"};

Currency *campos(ExtrasFuncionario &e, int i)
{
    Currency *c[] = {&e.qtdExt, &e.qtdExt1, &e.qtAdcHs, &e.qtAdcH1, &e.dsr, &e.qtdAdc,
                     &e.qtdFolga, &e.qtdRsr, &e.dsrFer, &e.qtdAtz, &e.qtdFalta, &e.semanasFalta};
    return c[i];
}

constexpr int NumColunas = int(sizeof(Colunas) / sizeof(Colunas[0]));

} // namespace

Currency DiasDSRExtras(int domingos, int feriados, int util, const ExtrasFuncionario &e)
{
    if (util <= 0)
        return Currency();
    // exact until the one rounding to four decimals
    return (e.qtdFolga + e.qtdAdc + e.qtdRsr).mulDiv(domingos + feriados, util);
}

Currency RepousosPerdidos(const ExtrasFuncionario &e)
{
    if (!(e.qtdFalta > Currency()) || !(e.semanasFalta > Currency()))
        return Currency();
    const Currency semanas = e.semanasFalta.rounded(0, Rounding::HalfAwayZero);
    const Currency dias = e.qtdFalta.rounded(0, Rounding::HalfAwayZero) < e.qtdFalta
                              ? e.qtdFalta.rounded(0, Rounding::HalfAwayZero) + Currency::fromInt(1)
                              : e.qtdFalta.rounded(0, Rounding::HalfAwayZero);
    return std::min(semanas, dias);
}

bool LeExtras(db::Connection &c, int empresa, const QString &mesAno, int matFun, ExtrasFuncionario &e)
{
    e = ExtrasFuncionario{};
    QStringList cols;
    for (const char *col : Colunas)
        cols << QString::fromLatin1(col);
    const auto r = c.execute(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM EXTMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                             {matFun, empresa, mesAno});
    if (r.rows.empty())
        return false;
    for (int i = 0; i < NumColunas; ++i)
        *campos(e, i) = Currency::fromVariant(r.rows[0][size_t(i)]).value_or(Currency());
    return true;
}

void GravaExtras(db::Connection &c, int empresa, const QString &mesAno, int matFun, const QString &nome,
                 const ExtrasFuncionario &e)
{
    QStringList cols{QStringLiteral("MATFUN"), QStringLiteral("EMPRESA"), QStringLiteral("MESANO"),
                     QStringLiteral("NOMFUN"), QStringLiteral("STATUS")};
    std::vector<QVariant> params{matFun, empresa, mesAno, nome.left(50), 9};
    ExtrasFuncionario copia = e;
    for (int i = 0; i < NumColunas; ++i) {
        cols << QString::fromLatin1(Colunas[i]);
        params.push_back(QVariant::fromValue(*campos(copia, i)));
    }
    c.execute(QStringLiteral("UPDATE OR INSERT INTO EXTMES (") + cols.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                  QStringLiteral(") MATCHING (MATFUN, EMPRESA, MESANO)"),
              params);
}

} // namespace zuzaz
