/*
 * Matches payroll items to consigned loans, records skipped instalments and supplies the query and
 * creditor title for showing loans. RecalculaEmprestimo finds the items that fit a loan, stamps
 * them with its code in RDEGERAL.ORIGEM and stores the counts in the loan. PulaParcela adds one
 * row per loan and month. Both write inside a transaction that they commit as their last database
 * step, so an early return leaves nothing written.
 */
#include "ControleEmprestimos.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

#define S QStringLiteral

// "MMYYYY" as yyyymm for comparing months; the 13th-salary runs (13 and 14) count as December.
int MesComparavel(const QString &mesAno)
{
    // "032024" gives 2024 * 100 + 3 = 202403, and "132023" gives 202312, so a 13th-salary item
    // still falls within a loan that ends in December.
    return mesAno.mid(2, 4).toInt() * 100 + qMin(mesAno.left(2).toInt(), 12);
}

int MesDaData(const QDate &d)
{
    // The day is dropped, so a loan starting on 15 March 2024 (202403) takes in March items as a
    // whole.
    return d.year() * 100 + d.month();
}

} // namespace

QString SqlEmprestimosControle()
{
    // Left joins keep a loan in the list when its employee or description row is missing; those
    // columns are then null. The caller must bind :wemp.
    return S("select e.*, f.NOME, t.DESCRICAO from EMPRESTIMOS e"
             " left join FUNCIONARIOS f on (f.CODIGO = e.MATFUN and f.EMP = e.EMPRESA)"
             " left join TABREMDESC t on (t.CODIGO = e.CODRDE and t.EMPRESA = e.EMPRESA)"
             " where e.EMPRESA = :wemp order by e.CREDOR, f.NOME");
}

int TotalParcelasPagas(int pagasAntes, int achadas)
{
    return pagasAntes + achadas;
}

// Returns the number of items matched, which may be 0, or -1 when the company has no such loan.
int RecalculaEmprestimo(db::Connection &conexao, int empresa, qint64 emprestimo)
{
    db::TransactionScope transacao(conexao);
    const auto e = conexao.execute(S("select MATFUN, CREDOR, VALOR_PAR, TOTAL_PAG, DATA_INI, DATA_FIM from EMPRESTIMOS"
                                     " where CODIGO = ? and EMPRESA = ?"),
                                   {emprestimo, empresa});
    if (e.rows.empty())
        return -1;
    const auto &l = e.rows[0];
    const QVariant matfun = l[0], credor = l[1], valorParcela = l[2];
    const int pagasAntes = l[3].toInt();
    const QDate inicio = l[4].toDate(), fim = l[5].toDate();

    // Items already marked for another loan stay with it: two loans of one bank with the same
    // instalment would otherwise both count the same deductions.
    const auto itens = conexao.execute(
        S("select r.CODRDE, r.MESANO, r.TIPORDE from RDEGERAL r"
          " where r.EMPRESA = ? and r.MATFUN = ? and r.VALOR = ?"
          " and r.CODRDE in (select c.CODRDE from BANCOS_CONSIG c where c.BANCO = ?)"
          " and (r.ORIGEM is null or r.ORIGEM = 0 or r.ORIGEM = ?)"),
        {empresa, matfun, valorParcela, credor, emprestimo});
    // The query accepts items that are unmarked or already carry this loan's code, so a second run
    // counts its own items again instead of losing them.
    int achadas = 0;
    for (const auto &i : itens.rows) {
        const int mes = MesComparavel(i[1].toString());
        // Both limits are inclusive, and a missing start or end date leaves that side of the
        // period open.
        if (inicio.isValid() && mes < MesDaData(inicio))
            continue;
        if (fim.isValid() && mes > MesDaData(fim))
            continue;
        conexao.execute(S("update RDEGERAL set ORIGEM = ? where EMPRESA = ? and MATFUN = ? and CODRDE = ?"
                          " and MESANO = ? and TIPORDE = ?"),
                        {emprestimo, empresa, matfun, i[0], i[1], i[2]});
        ++achadas;
    }
    // TOTAL_PAG is read but not changed, so repeated runs do not accumulate: with 10 paid before
    // and 3 found, PARC_CALC is 3 and TOTAL_APAG 13 each time.
    conexao.execute(S("update EMPRESTIMOS set PARC_CALC = ?, TOTAL_APAG = ? where CODIGO = ? and EMPRESA = ?"),
                    {achadas, TotalParcelasPagas(pagasAntes, achadas), emprestimo, empresa});
    transacao.commit();
    return achadas;
}

// False means either that the loan does not exist in this company or that the month was already
// skipped; nothing is inserted in both cases.
bool PulaParcela(db::Connection &conexao, int empresa, qint64 emprestimo, const QString &mesAno,
                 const QString &usuario, const QDate &hoje)
{
    db::TransactionScope transacao(conexao);
    const auto e = conexao.execute(S("select MATFUN, VALOR_PAR from EMPRESTIMOS where CODIGO = ? and EMPRESA = ?"),
                                   {emprestimo, empresa});
    if (e.rows.empty())
        return false;
    const auto ja = conexao.execute(S("select 1 from EMPRESTIMO_PULA where ID_EMPREST = ? and MESANO = ?"),
                                    {emprestimo, mesAno});
    if (!ja.rows.empty())
        return false;
    // Employee and instalment value are copied from the loan, so the row keeps the value in force
    // when the month was skipped.
    conexao.execute(S("insert into EMPRESTIMO_PULA (ID_EMPREST, MATFUN, MESANO, VALOR, USU_INC, DATA_INC)"
                      " values (?, ?, ?, ?, ?, ?)"),
                    {emprestimo, e.rows[0][0], mesAno, e.rows[0][1], usuario, hoje});
    transacao.commit();
    return true;
}

QString TituloCredor(db::Connection &conexao, const QString &credor)
{
    const auto r = conexao.execute(S("select DESCRICAO from BANCOS where CODIGO = ?"), {credor});
    // With no bank row or a null description, the bare code serves as the title.
    if (r.rows.empty() || r.rows[0][0].isNull())
        return credor;
    return credor + S(" - ") + r.rows[0][0].toString().trimmed();
}

} // namespace zuzaz
