/*
 * Proposes yearly vacation periods in memory, writes a list of them as receipts in RECFER, and
 * changes the dates of a receipt already there. The proposal fills only the acquisition dates; the
 * enjoyment start has to be set on each period before the list can be released. Both writing
 * routines check their dates before opening the transaction and look for clashes with stored
 * receipts inside it, so a refusal leaves before the commit.
 */
#include "PeriodosFerias.h"

#include "platform/db/FbConnection.h"

#include <set>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Each next period starts the day after the previous end and closes one day short of a year later.
// From 01/03/2020 to 28/02/2021 with 3 years, the others are 01/03/2021 to 28/02/2022 and
// 01/03/2022 to 28/02/2023. The first period is kept as typed, even when it isn't twelve months
// long.
QList<PeriodoFerias> GeraPeriodosFerias(const QDate &iniAqu, const QDate &fimAqu, int anos)
{
    if (!iniAqu.isValid() || !fimAqu.isValid())
        throw RecusaLancamento(S("Informe o início e o fim da primeira aquisição."));
    if (fimAqu < iniAqu)
        throw RecusaLancamento(S("O fim da aquisição (%1) é anterior ao início (%2).").arg(data(fimAqu), data(iniAqu)));
    if (anos < 1 || anos > 50)
        throw RecusaLancamento(S("Informe em \"Anos\" um número inteiro de 1 a 50."));
    QList<PeriodoFerias> l;
    // The enjoyment dates stay invalid and dias stays 30 in every copy, so LiberaPeriodosFerias
    // refuses the list until each start is filled in.
    PeriodoFerias p;
    p.iniAqu = iniAqu;
    p.fimAqu = fimAqu;
    for (int i = 0; i < anos; ++i) {
        l << p;
        p.iniAqu = p.fimAqu.addDays(1);
        p.fimAqu = p.iniAqu.addYears(1).addDays(-1);
    }
    return l;
}

// Works in two passes: the first completes and checks every period in memory, the second compares
// each one with RECFER and inserts it. The caller's list isn't changed; the completed periods go
// to recibos.
ResultadoLancamento LiberaPeriodosFerias(db::Connection &con, int empresa, int matFun, const QList<PeriodoFerias> &periodos)
{
    const QString quem = S("funcionário %1").arg(matFun);
    if (periodos.isEmpty())
        throw RecusaLancamento(S("Gere os períodos antes de liberar."));
    ExigeFuncionario(con, empresa, matFun);

    QList<PeriodoFerias> recibos;
    std::set<QString> meses;
    for (int i = 0; i < periodos.size(); ++i) {
        PeriodoFerias p = periodos[i];
        const QString qual = S("%1, período %2 (aquisição %3 a %4)").arg(quem).arg(i + 1).arg(data(p.iniAqu), data(p.fimAqu));
        if (!p.iniAqu.isValid() || !p.fimAqu.isValid())
            throw RecusaLancamento(S("Período sem aquisição (%1). Nada foi gravado.").arg(qual));
        if (!p.iniG.isValid())
            throw RecusaLancamento(S("Defina todos os periodos de gozo\n(%1). Nada foi gravado.").arg(qual));
        // Both ends count as days, hence the minus one: 30 days from 10/01 end on 08/02. A zero or
        // negative number of days is taken as 30.
        if (!p.fimG.isValid())
            p.fimG = p.iniG.addDays((p.dias > 0 ? p.dias : 30) - 1);
        if (p.fimG < p.iniG)
            throw RecusaLancamento(S("O fim do gozo (%1) é anterior ao início (%2) (%3). Nada foi gravado.")
                                       .arg(data(p.fimG), data(p.iniG), qual));
        // Recounted from the dates, so a typed end prevails over the typed number of days.
        p.dias = int(p.iniG.daysTo(p.fimG)) + 1;
        // One receipt a month per employee, as on the vacation screen.
        if (!meses.insert(MesAnoDoLancamento(p.iniG.month(), p.iniG.year())).second)
            throw RecusaLancamento(S("Dois períodos começam o gozo no mês %1 (%2). Nada foi gravado.")
                                       .arg(p.iniG.toString(QStringLiteral("MM/yyyy")), qual));
        recibos << p;
    }

    db::TransactionScope tr(con);
    for (int i = 0; i < recibos.size(); ++i) {
        const PeriodoFerias &p = recibos[i];
        const QString qual = S("%1, período %2 (aquisição %3 a %4)").arg(quem).arg(i + 1).arg(data(p.iniAqu), data(p.fimAqu));
        // Looks for a receipt in the same month or with the same acquisition start. As it runs
        // before each insert, it also meets the rows this loop has just added, which catches two
        // periods of the list with the same acquisition start.
        const db::QueryResult ja = con.execute(
            S("SELECT INIG01, INIAQU FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND (MESPER1 = ? OR INIAQU = ?)"),
            {matFun, empresa, MesAnoDoLancamento(p.iniG.month(), p.iniG.year()), p.iniAqu});
        if (!ja.rows.empty())
            throw RecusaLancamento(
                S("Já existe recibo de férias com gozo em %1 e aquisição iniciada em %2 (%3). Nada foi gravado.")
                    .arg(data(ja.rows[0][0].toDate()), data(ja.rows[0][1].toDate()), qual));
        con.execute(S("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, DIAS01, MESPER1, SITREC) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2)"),
                    {matFun, empresa, p.iniAqu, p.fimAqu, p.iniG, p.fimG, p.dias,
                     MesAnoDoLancamento(p.iniG.month(), p.iniG.year())});
    }
    tr.commit();
    ResultadoLancamento r;
    r.incluidas[S("RECFER")] = recibos.size();
    return r;
}

// The receipt is found by its old enjoyment start, and that date is also the key of its items. The
// result lists only tables where rows changed; with none, it carries the "nothing to do" text.
ResultadoLancamento AlteraReciboFerias(db::Connection &con, int empresa, int matFun, const QDate &iniG01Atual,
                                       const PeriodoFerias &p)
{
    const QString qual = S("funcionário %1, recibo com gozo em %2").arg(matFun).arg(data(iniG01Atual));
    if (!p.iniAqu.isValid() || !p.fimAqu.isValid() || !p.iniG.isValid() || !p.fimG.isValid())
        throw RecusaLancamento(S("Informe a aquisição e o gozo (%1). Nada foi gravado.").arg(qual));
    if (p.fimAqu < p.iniAqu)
        throw RecusaLancamento(S("O fim da aquisição (%1) é anterior ao início (%2) (%3). Nada foi gravado.")
                                   .arg(data(p.fimAqu), data(p.iniAqu), qual));
    if (p.fimG < p.iniG)
        throw RecusaLancamento(
            S("O fim do gozo (%1) é anterior ao início (%2) (%3). Nada foi gravado.").arg(data(p.fimG), data(p.iniG), qual));
    // A positive number of days is stored as given, even when the dates span another number. With
    // 0, the dates from 01/07 to 20/07 give 20.
    const int dias = p.dias > 0 ? p.dias : int(p.iniG.daysTo(p.fimG)) + 1;

    db::TransactionScope tr(con);
    // WITH LOCK holds the row until the transaction ends, so no other connection can change or
    // remove the receipt between this check and the updates.
    if (con.execute(S("SELECT 1 FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ? WITH LOCK"),
                    {matFun, empresa, iniG01Atual})
            .rows.empty())
        throw RecusaLancamento(S("O recibo não existe mais (%1).").arg(qual));
    ResultadoLancamento r;
    // Checked only when the start changes; otherwise the search for a receipt at the new start
    // would find this very receipt and refuse it.
    if (p.iniG != iniG01Atual) {
        if (!con.execute(S("SELECT 1 FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ?"), {matFun, empresa, p.iniG})
                 .rows.empty())
            throw RecusaLancamento(
                S("Já existe recibo de férias com gozo em %1 (%2). Nada foi gravado.").arg(data(p.iniG), qual));
        // The items are keyed by the enjoyment start: they go along, never left behind.
        const db::QueryResult itens = con.execute(
            S("UPDATE RDEFER SET INIG01 = ? WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ?"), {p.iniG, matFun, empresa, iniG01Atual});
        if (itens.rowsAffected > 0)
            r.alteradas[S("RDEFER")] = long(itens.rowsAffected);
    }
    // Only a receipt that differs is written: the same dates saved again change nothing.
    const db::QueryResult recibo = con.execute(
        S("UPDATE RECFER SET INIAQU = ?, FIMAQU = ?, INIG01 = ?, FIMG01 = ?, DIAS01 = ? "
          "WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ? AND (INIAQU IS DISTINCT FROM ? OR FIMAQU IS DISTINCT FROM ? "
          "OR INIG01 IS DISTINCT FROM ? OR FIMG01 IS DISTINCT FROM ? OR DIAS01 IS DISTINCT FROM ?)"),
        {p.iniAqu, p.fimAqu, p.iniG, p.fimG, dias, matFun, empresa, iniG01Atual, p.iniAqu, p.fimAqu, p.iniG, p.fimG, dias});
    // IS DISTINCT FROM treats NULL as a value that differs from a date, so a receipt with an empty
    // column still gets written. When all five columns match, no row is affected and RECFER stays
    // out of the result.
    if (recibo.rowsAffected > 0)
        r.alteradas[S("RECFER")] = long(recibo.rowsAffected);
    if (r.alteradas.empty())
        r.nadaAFazer = S("O recibo de férias do %1 (RECFER, empresa %2) já tem essas datas: nada a fazer.").arg(qual).arg(empresa);
    tr.commit();
    return r;
}

} // namespace zuzaz
