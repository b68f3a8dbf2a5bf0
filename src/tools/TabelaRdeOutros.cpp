#include "TabelaRdeOutros.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

QVariant texto(const QString &t)
{
    return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.trimmed());
}

void exigeLinha(db::Connection &con, int chave)
{
    if (con.execute(S("SELECT 1 FROM RDE_OUTROS WHERE CODIGO = ? WITH LOCK"), {chave}).rows.empty())
        throw RecusaLancamento(S("A linha %1 da tabela de códigos do outro sistema não existe mais.").arg(chave));
}

// The incidence of each item differs from its catalogue's.
const char *const kDiverge =
    "EXISTS (SELECT 1 FROM TABREMDESC T WHERE T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
    "AND (R.INCINSS IS DISTINCT FROM T.INSS OR R.INCIRRF IS DISTINCT FROM T.IR OR R.INCFGTS IS DISTINCT FROM T.FGTS))";

} // namespace

bool CodigoOutroCompartilhado(db::Connection &con, int chave)
{
    const db::QueryResult q = con.execute(S("SELECT EMPRESA FROM RDE_OUTROS WHERE CODIGO = ?"), {chave});
    return !q.rows.empty() && q.rows[0][0].isNull();
}

ResultadoLancamento GravaCodigoOutro(db::Connection &con, int empresa, const CodigoOutro &c)
{
    if (c.codOutro <= 0)
        throw RecusaLancamento(S("Informe o código do outro sistema (um número maior que zero)."));
    db::TransactionScope tr(con);
    if (c.chave > 0)
        exigeLinha(con, c.chave);
    const db::QueryResult dup = con.execute(
        S("SELECT FIRST 1 CODIGO, DESCRICAO FROM RDE_OUTROS WHERE COD_OUTRO = ? AND (EMPRESA = ? OR EMPRESA IS NULL) "
          "AND CODIGO <> ?"),
        {c.codOutro, empresa, c.chave});
    if (!dup.rows.empty())
        throw RecusaLancamento(S("O código %1 do outro sistema já está na tabela (%2). Nada foi gravado.")
                                   .arg(c.codOutro)
                                   .arg(dup.rows[0][1].toString().trimmed()));
    ResultadoLancamento r;
    if (c.chave > 0) {
        // A row that already holds these values is left alone.
        const db::QueryResult u = con.execute(
            S("UPDATE RDE_OUTROS SET COD_OUTRO = ?, DESCRICAO = ?, TIPO = ?, TIPORDE = ? WHERE CODIGO = ? AND "
              "(COD_OUTRO IS DISTINCT FROM ? OR DESCRICAO IS DISTINCT FROM ? OR TIPO IS DISTINCT FROM ? OR TIPORDE IS DISTINCT FROM ?)"),
            {c.codOutro, texto(c.descricao), texto(c.tipo), texto(c.tipoRde), c.chave, c.codOutro, texto(c.descricao), texto(c.tipo),
             texto(c.tipoRde)});
        if (u.rowsAffected > 0)
            r.alteradas[S("RDE_OUTROS")] += long(u.rowsAffected);
        else
            r.nadaAFazer = S("A linha do código %1 do outro sistema (RDE_OUTROS) já tem esses dados: nada a fazer.").arg(c.codOutro);
    } else {
        con.execute(S("INSERT INTO RDE_OUTROS (COD_OUTRO, DESCRICAO, TIPO, TIPORDE, EMPRESA) VALUES (?, ?, ?, ?, ?)"),
                    {c.codOutro, texto(c.descricao), texto(c.tipo), texto(c.tipoRde), empresa});
        ++r.incluidas[S("RDE_OUTROS")];
    }
    tr.commit();
    return r;
}

ResultadoLancamento MapeiaCodigoOutro(db::Connection &con, int empresa, int chave, const QString &nossoCod)
{
    db::TransactionScope tr(con);
    exigeLinha(con, chave);
    const db::QueryResult t =
        con.execute(S("SELECT DESCRICAO FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"), {nossoCod.trimmed(), empresa});
    if (t.rows.empty())
        throw RecusaLancamento(S("Codigo não localizado em nossa tabela: %1. Nada foi gravado.").arg(nossoCod.trimmed()));
    const QString desc = t.rows[0][0].toString().trimmed().left(40);
    const db::QueryResult u = con.execute(
        S("UPDATE RDE_OUTROS SET NOSSOCOD = ?, NOSSADESC = ? WHERE CODIGO = ? AND "
          "(NOSSOCOD IS DISTINCT FROM ? OR NOSSADESC IS DISTINCT FROM ?)"),
        {nossoCod.trimmed(), desc, chave, nossoCod.trimmed(), desc});
    tr.commit();
    ResultadoLancamento r;
    if (u.rowsAffected > 0)
        r.alteradas[S("RDE_OUTROS")] = long(u.rowsAffected);
    else
        r.nadaAFazer = S("A linha %1 da tabela de códigos do outro sistema (RDE_OUTROS) já leva ao código %2: nada a fazer.")
                           .arg(chave)
                           .arg(nossoCod.trimmed());
    return r;
}

ResultadoLancamento ExcluiCodigoOutro(db::Connection &con, int chave)
{
    db::TransactionScope tr(con);
    const db::QueryResult d = con.execute(S("DELETE FROM RDE_OUTROS WHERE CODIGO = ?"), {chave});
    if (d.rowsAffected == 0)
        throw RecusaLancamento(S("A linha %1 da tabela de códigos do outro sistema não existe mais.").arg(chave));
    tr.commit();
    ResultadoLancamento r;
    r.excluidas[S("RDE_OUTROS")] = long(d.rowsAffected);
    return r;
}

ResultadoLancamento RecarimbaIncidencias(db::Connection &con, int empresa, const QString &mesAno,
                                         const std::function<bool(const QString &)> &pergunta)
{
    ResultadoLancamento r;
    db::TransactionScope tr(con);
    // The headers whose bases the database recomputes: those with an item to restamp.
    const long cabecalhos =
        con.execute(S("SELECT COUNT(DISTINCT R.MATFUN) FROM RDEGERAL R WHERE R.EMPRESA = ? AND R.MESANO = ? AND ") + S(kDiverge),
                    {empresa, mesAno})
            .rows.at(0)[0]
            .toLongLong();
    const long itens =
        con.execute(S("SELECT COUNT(*) FROM RDEGERAL R WHERE R.EMPRESA = ? AND R.MESANO = ? AND ") + S(kDiverge), {empresa, mesAno})
            .rows.at(0)[0]
            .toLongLong();
    const QString mes = mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2);
    if (itens == 0) {
        r.nadaAFazer = S("As incidências dos lançamentos de %1 da empresa %2 (RDEGERAL) já estão de acordo com a tabela de "
                         "proventos e descontos: nada a fazer.")
                           .arg(mes)
                           .arg(empresa);
        return r;
    }
    if (pergunta
        && !pergunta(S("Atualizar: %1 lançamento(s) de %2 da empresa %3 (RDEGERAL), de %4 funcionário(s), terão as incidências "
                       "de INSS, IRRF e FGTS refeitas pela tabela de proventos e descontos. Confirma?")
                         .arg(itens)
                         .arg(mes)
                         .arg(empresa)
                         .arg(cabecalhos)))
        throw RecusaLancamento(S("Operação cancelada; nada foi gravado."));
    const db::QueryResult u = con.execute(
        S("UPDATE RDEGERAL R SET "
          "INCINSS = (SELECT T.INSS FROM TABREMDESC T WHERE T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA), "
          "INCIRRF = (SELECT T.IR FROM TABREMDESC T WHERE T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA), "
          "INCFGTS = (SELECT T.FGTS FROM TABREMDESC T WHERE T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA) "
          "WHERE R.EMPRESA = ? AND R.MESANO = ? AND ")
            + S(kDiverge),
        {empresa, mesAno});
    tr.commit();
    if (u.rowsAffected > 0) {
        r.alteradas[S("RDEGERAL")] = long(u.rowsAffected);
        r.alteradas[S("FOLGERAL")] = cabecalhos;
    }
    return r;
}

} // namespace zuzaz
