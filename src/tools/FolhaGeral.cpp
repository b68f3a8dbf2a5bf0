#include "FolhaGeral.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

QString quem(int matFun, const QString &mesAno)
{
    return S("funcionário %1, mês %2/%3").arg(matFun).arg(mesAno.left(2), mesAno.mid(2));
}
} // namespace

ResultadoLancamento AlternaConferenciaMes(db::Connection &con, int empresa, int matFun, const QString &mesAno,
                                          const QString &codSet, int *novoStatus)
{
    const QString setor = codSet.trimmed();
    db::TransactionScope tr(con);
    const db::QueryResult h = con.execute(
        S("SELECT STATUS FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? WITH LOCK"), {matFun, empresa, mesAno});
    if (h.rows.empty())
        throw RecusaLancamento(S("O mês não está na folha liberada (%1).").arg(quem(matFun, mesAno)));
    if (!setor.isEmpty()
        && con.execute(S("SELECT 1 FROM SETORES WHERE CODIGO = ? AND EMPRESA = ?"), {setor, empresa}).rows.empty())
        throw RecusaLancamento(S("O setor %1 não existe nesta empresa (%2).").arg(setor, quem(matFun, mesAno)));
    const int status = h.rows[0][0].toInt() == 9 ? 2 : 9;
    ResultadoLancamento r;
    if (setor.isEmpty()) {
        con.execute(S("UPDATE FOLGERAL SET STATUS = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                    {status, matFun, empresa, mesAno});
    } else {
        con.execute(S("UPDATE FOLGERAL SET STATUS = ?, CODSET = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                    {status, setor, matFun, empresa, mesAno});
        const db::QueryResult i = con.execute(
            S("UPDATE RDEGERAL SET CODSET = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND CODSET IS DISTINCT FROM ?"),
            {setor, matFun, empresa, mesAno, setor});
        if (i.rowsAffected > 0)
            r.alteradas[S("RDEGERAL")] = long(i.rowsAffected);
    }
    r.alteradas[S("FOLGERAL")] = 1;
    tr.commit();
    if (novoStatus)
        *novoStatus = status;
    return r;
}

ContagemSetor ContaSetor(db::Connection &con, int empresa, const QString &mesAno, const QString &codSet)
{
    const db::Row r = con.execute(S("SELECT COUNT(*), SUM(IIF(STATUS = 9, 1, 0)) FROM FOLGERAL "
                                    "WHERE EMPRESA = ? AND MESANO = ? AND CODSET = ?"),
                                  {empresa, mesAno, codSet.trimmed()})
                          .rows.at(0);
    ContagemSetor c;
    c.total = r[0].toInt();
    c.liberados = r[1].toInt();
    c.aLiberar = c.total - c.liberados;
    return c;
}

ResultadoLancamento ExcluiMesHistorico(db::Connection &con, int empresa, int matFun, const QString &mesAno)
{
    db::TransactionScope tr(con);
    ResultadoLancamento r;
    const db::QueryResult i = con.execute(S("DELETE FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                                          {matFun, empresa, mesAno});
    const db::QueryResult h = con.execute(S("DELETE FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                                          {matFun, empresa, mesAno});
    if (h.rowsAffected == 0)
        throw RecusaLancamento(S("O mês não está na folha liberada (%1); nada foi excluído.").arg(quem(matFun, mesAno)));
    const db::QueryResult m = con.execute(
        S("UPDATE FOLMES SET STATUS = 0 WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND STATUS <> 0"), {matFun, empresa, mesAno});
    r.excluidas[S("FOLGERAL")] = long(h.rowsAffected);
    if (i.rowsAffected > 0)
        r.excluidas[S("RDEGERAL")] = long(i.rowsAffected);
    if (m.rowsAffected > 0)
        r.alteradas[S("FOLMES")] = long(m.rowsAffected);
    tr.commit();
    return r;
}

QString ConferenciaLiquidos::texto() const
{
    // The first number is the employees of the overview, the second those with a difference.
    return S("%1 Funcionários na Zuzaz..: %2 Com diferença")
        .arg(total, 4, 10, QLatin1Char('0'))
        .arg(comDiferenca, 5, 10, QLatin1Char('0'));
}

ConferenciaLiquidos ConfereLiquidos(ClientDataSet &folha)
{
    ConferenciaLiquidos c;
    if (!folha.active())
        return c;
    for (folha.first(); !folha.eof(); folha.next()) {
        ++c.total;
        if (folha.fieldByName(S("LIQUIDO")).asCurrency() != folha.fieldByName(S("LIQUIDOCOMP")).asCurrency())
            ++c.comDiferenca;
    }
    folha.first();
    return c;
}

bool TabelaExiste(db::Connection &con, const QString &tabela)
{
    return !con.execute(S("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {tabela.trimmed().toUpper()}).rows.empty();
}

} // namespace zuzaz
