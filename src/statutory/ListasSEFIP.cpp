#include "ListasSEFIP.h"

#include "statutory/ValoresLidos.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

using lido::texto;
using lido::valor;

} // namespace

Currency FgtsRecolherSEFIP(const Currency &base, const Currency &percentual)
{
    // base and rate carry four decimals each: one rounding, to the cent.
    const std::int64_t centavos = divideRounded(__int128(base.raw()) * percentual.raw(),
                                                __int128(Currency::Scale) * 100 * 100, Rounding::HalfAwayZero);
    return Currency::fromRaw(centavos * 100);
}

QString MovimentoImpressoSEFIP(const QString &codmov)
{
    // "XX" (no movement) and "ZZ" (category 07) only order the rows: nothing to read.
    const QString c = codmov.trimmed();
    return c == QLatin1String("ZZ") || c == QLatin1String("XX") ? QString() : c;
}

std::vector<LinhaConferenciaSEFIP> ConferenciaSEFIP(db::Connection &con, int empresa, const QString &mesAno)
{
    // The registry and the secretariat only add names: outer joins, so no row of the
    // competence is lost from the list or its totals.
    const auto r = con.execute(
        QStringLiteral("SELECT COALESCE(SUBSTRING(S.CODSET FROM 1 FOR 3), ''), SEC.NOMESEC, S.CODIGO, "
                       // the worker's FGTS rate, or his category's when he has none of his own
                       // (Lei 8.036/90, art. 15: 8%, 2% for apprentices)
                       "COALESCE(F.PIS, S.NUMPIS), COALESCE(F.NOME, S.NOME), S.CODCAT, "
                       "COALESCE(NULLIF(F.PERFGTS, 0), IIF(F.CODIGO IS NULL, NULL, CAT.PERFGTS), 0), "
                       "COALESCE(S.BASFGTS_FOL, 0) + COALESCE(S.BASFGTS_RES, 0), "
                       "COALESCE(S.BASINSS_FOL, 0) + COALESCE(S.BASINSS_RES, 0), S.SALFAM, S.SALMAT, "
                       "COALESCE(S.INSS_FOL, 0) + COALESCE(S.INSS_RES, 0), S.CODMOV, S.REC_FGTS, "
                       "COALESCE(S.DECIMO_FOL, 0) + COALESCE(S.DECIMO_RES, 0), "
                       "COALESCE(S.INSSDEC_FOL, 0) + COALESCE(S.INSSDEC_RES, 0) "
                       "FROM SEFIP S "
                       "LEFT JOIN FUNCIONARIOS F ON F.CODIGO = S.CODIGO AND F.EMP = S.EMPRESA "
                       "LEFT JOIN SEFIPTABCAT CAT ON CAT.CODIGO = S.CODCAT "
                       "LEFT JOIN SECRETARIAS SEC ON SEC.EMPRESA = S.EMPRESA "
                       "AND SEC.CODIGO = SUBSTRING(S.CODSET FROM 1 FOR 3) "
                       "WHERE S.MESANO = ? AND S.EMPRESA = ? "
                       "ORDER BY 1, S.CODMOV, 5, S.ID_SEFIP"),
        {mesAno, empresa});
    std::vector<LinhaConferenciaSEFIP> lista;
    lista.reserve(r.rows.size());
    for (const auto &row : r.rows) {
        LinhaConferenciaSEFIP l;
        l.unidade = texto(row[0]);
        l.nomeUnidade = texto(row[1]);
        l.codigo = row[2].toInt();
        l.pis = texto(row[3]);
        l.nome = texto(row[4]);
        l.categoria = texto(row[5]);
        l.perFgts = valor(row[6]);
        l.basFgts = valor(row[7]);
        l.fgts = FgtsRecolherSEFIP(l.basFgts, l.perFgts);
        l.basInss = valor(row[8]);
        l.salFam = valor(row[9]);
        l.salMat = valor(row[10]);
        l.inss = valor(row[11]);
        l.movimento = texto(row[12]);
        l.recolhe = texto(row[13]);
        l.decimo = valor(row[14]);
        l.inssDec = valor(row[15]);
        lista.push_back(l);
    }
    return lista;
}

} // namespace zuzaz
