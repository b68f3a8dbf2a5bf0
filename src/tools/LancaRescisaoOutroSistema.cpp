#include "LancaRescisaoOutroSistema.h"

#include "events/Rescisao.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

QString quemFun(int matFun) { return S("funcionário %1").arg(matFun); }

// A pay item's value is money paid: cents, half away from zero.
QVariant centavos(const Currency &v) { return QVariant::fromValue(v.rounded(2, Rounding::HalfAwayZero)); }

struct Termo {
    bool existe = false;
    int via = 1;
    int status = 0;
    QString mesAno;
    QString codSet;
    int causa = 0;
    QDate saida;
};

// The employee's latest termination copy in the company, locked for the pass.
Termo termo(db::Connection &con, int empresa, int matFun)
{
    const db::QueryResult q = con.execute(
        S("SELECT VIARES, STATUS, MESANO, CODSET, CODAFT, SAIDA FROM RESCISOES WHERE CODIGO = ? AND EMPRESA = ? "
          "AND VIARES = (SELECT MAX(VIARES) FROM RESCISOES WHERE CODIGO = ? AND EMPRESA = ?) WITH LOCK"),
        {matFun, empresa, matFun, empresa});
    Termo t;
    if (q.rows.empty())
        return t;
    const db::Row &r = q.rows[0];
    t.existe = true;
    t.via = r[0].toInt();
    t.status = r[1].toInt();
    t.mesAno = r[2].toString().trimmed();
    t.codSet = r[3].toString().trimmed();
    t.causa = r[4].toInt();
    t.saida = r[5].toDate();
    return t;
}

Termo termoAberto(db::Connection &con, int empresa, int matFun)
{
    const Termo t = termo(con, empresa, matFun);
    if (!t.existe)
        throw RecusaLancamento(S("O %1 não tem rescisão nesta empresa.").arg(quemFun(matFun)));
    if (t.status == 1)
        throw RecusaLancamento(S("%1 (%2, saída em %3). Nada foi gravado.")
                                   .arg(TextoJaLiberadaAlterar, quemFun(matFun), t.saida.toString(S("dd/MM/yyyy"))));
    return t;
}

} // namespace

ResultadoLancamento LancaRescisaoOutroSistema(db::Connection &con, const RescisaoOutroSistema &r)
{
    const QString quem = quemFun(r.matFun);
    ExigeFuncionario(con, r.empresa, r.matFun);
    ResultadoLancamento res;
    db::TransactionScope tr(con);
    Termo t = termo(con, r.empresa, r.matFun);
    if (t.existe && t.status == 1)
        t = termoAberto(con, r.empresa, r.matFun);  // refuses
    if (!t.existe) {
        if (!r.saida.isValid())
            throw RecusaLancamento(S("%1 (%2).").arg(TextoInformeSaida, quem));
        if (r.causa <= 0 || r.causa >= 100
            || con.execute(S("SELECT 1 FROM TABOCO WHERE CODIGO = ?"), {r.causa}).rows.empty())
            throw RecusaLancamento(
                S("O motivo %1 não é uma rescisão da tabela de ocorrências (%2). Nada foi gravado.").arg(r.causa).arg(quem));
        const db::Row f = con.execute(S("SELECT SETOR, ADMISSAO FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                                      {r.matFun, r.empresa})
                              .rows.at(0);
        t.mesAno = MesAnoDoLancamento(r.saida.month(), r.saida.year());
        t.codSet = f[0].toString().trimmed();
        con.execute(S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, CODSET, ADMISSAO, SAIDA, CODAFT, STATUS, RECFGTS) "
                      "VALUES (?, ?, 1, ?, ?, ?, ?, ?, 0, 1)"),
                    {r.matFun, r.empresa, t.mesAno, t.codSet, f[1], r.saida, r.causa});
        ++res.incluidas[S("RESCISOES")];
    }
    for (const ItemOutroSistema &item : r.itens) {
        const QString nosso = CodigoNossoDoOutro(con, r.empresa, item.codigo, quem);
        const db::Row cat = con.execute(S("SELECT INSS, IR, FGTS, EXTRA, SINDICAL FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"),
                                        {nosso, r.empresa})
                                .rows.at(0);
        // A code already among the termination's items: the value keyed adds to the one there.
        const db::QueryResult u = con.execute(S("UPDATE RDERES SET VALOR = VALOR + ?, QUANT = QUANT + ? WHERE CODIGO = ? "
                                                "AND EMPRESA = ? AND VIARES = ? AND CODRDE = ? AND TIPOLAN = 0"),
                                              {centavos(item.valor), QVariant::fromValue(item.quant), r.matFun, r.empresa,
                                               t.via, nosso});
        if (u.rowsAffected > 0) {
            ++res.alteradas[S("RDERES")];
            continue;
        }
        con.execute(S("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, TIPO, QUANT, VALOR, INCINSS, INCIRRF, "
                      "INCFGTS, INCEXTRA, INCSINDICAL, MESANO, CODSET) VALUES (?, ?, ?, ?, 0, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {r.matFun, r.empresa, t.via, nosso, QVariant::fromValue(item.quant), centavos(item.valor), cat[0], cat[1],
                     cat[2], cat[3], cat[4], t.mesAno, t.codSet});
        ++res.incluidas[S("RDERES")];
    }
    tr.commit();
    return res;
}

ResultadoLancamento AlteraItemRescisaoOutroSistema(db::Connection &con, int empresa, int matFun, const QString &codRde,
                                                   const Currency &valor)
{
    db::TransactionScope tr(con);
    const Termo t = termoAberto(con, empresa, matFun);
    const std::vector<QVariant> item{matFun, empresa, t.via, codRde};
    if (con.execute(S("SELECT 1 FROM RDERES WHERE CODIGO = ? AND EMPRESA = ? AND VIARES = ? AND CODRDE = ? AND TIPOLAN = 0"), item)
            .rows.empty())
        throw RecusaLancamento(S("O código %1 não está na rescisão do %2.").arg(codRde, quemFun(matFun)));
    // An item that already holds the value is left alone: the same value saved again changes nothing.
    std::vector<QVariant> p{centavos(valor)};
    p.insert(p.end(), item.begin(), item.end());
    p.push_back(centavos(valor));
    const db::QueryResult u = con.execute(
        S("UPDATE RDERES SET VALOR = ? WHERE CODIGO = ? AND EMPRESA = ? AND VIARES = ? AND CODRDE = ? AND TIPOLAN = 0 "
          "AND VALOR IS DISTINCT FROM ?"),
        p);
    tr.commit();
    ResultadoLancamento r;
    if (u.rowsAffected > 0)
        r.alteradas[S("RDERES")] = long(u.rowsAffected);
    else
        r.nadaAFazer = S("O código %1 da rescisão do %2 (RDERES, empresa %3) já tem esse valor: nada a fazer.")
                           .arg(codRde, quemFun(matFun))
                           .arg(empresa);
    return r;
}

ResultadoLancamento ExcluiItemRescisaoOutroSistema(db::Connection &con, int empresa, int matFun, const QString &codRde)
{
    db::TransactionScope tr(con);
    const Termo t = termoAberto(con, empresa, matFun);
    const db::QueryResult d = con.execute(
        S("DELETE FROM RDERES WHERE CODIGO = ? AND EMPRESA = ? AND VIARES = ? AND CODRDE = ? AND TIPOLAN = 0"),
        {matFun, empresa, t.via, codRde});
    if (d.rowsAffected == 0)
        throw RecusaLancamento(S("O código %1 não está na rescisão do %2.").arg(codRde, quemFun(matFun)));
    tr.commit();
    ResultadoLancamento r;
    r.excluidas[S("RDERES")] = long(d.rowsAffected);
    return r;
}

ResultadoLancamento LiberaRescisaoOutroSistema(db::Connection &con, int empresa, int matFun)
{
    db::TransactionScope tr(con);
    const Termo t = termoAberto(con, empresa, matFun);
    con.execute(S("UPDATE RESCISOES SET STATUS = 1 WHERE CODIGO = ? AND EMPRESA = ? AND VIARES = ?"), {matFun, empresa, t.via});
    const db::QueryResult f = con.execute(S("UPDATE FUNCIONARIOS SET CODAFT = ?, DESLIG = ? WHERE CODIGO = ? AND EMP = ?"),
                                          {t.causa, t.saida.isValid() ? QVariant(t.saida) : QVariant(QMetaType(QMetaType::QDate)),
                                           matFun, empresa});
    if (f.rowsAffected == 0)
        throw RecusaLancamento(S("%1 (%2).").arg(TextoFuncionarioNaoLocalizado, quemFun(matFun)));
    tr.commit();
    ResultadoLancamento r;
    r.alteradas[S("RESCISOES")] = 1;
    r.alteradas[S("FUNCIONARIOS")] = 1;
    return r;
}

} // namespace zuzaz
