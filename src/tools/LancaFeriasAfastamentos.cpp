#include "LancaFeriasAfastamentos.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

ResultadoLancamento LancaFeriasOutroSistema(db::Connection &con, const FeriasOutroSistema &f)
{
    const QString mesAno = MesAnoDoLancamento(f.mes, f.ano);
    const QString quem = S("funcionário %1, mês %2/%3").arg(f.matFun).arg(f.mes, 2, 10, QLatin1Char('0')).arg(f.ano);
    ExigeFuncionario(con, f.empresa, f.matFun);
    if (!f.iniG.isValid())
        throw RecusaLancamento(S("Informe o início do gozo das férias (%1).").arg(quem));
    QDate iniAqu = f.iniAqu;
    if (!iniAqu.isValid())
        iniAqu = con.execute(S("SELECT ADMISSAO FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {f.matFun, f.empresa})
                     .rows.at(0)[0]
                     .toDate();
    if (!iniAqu.isValid())
        throw RecusaLancamento(S("Informe o início da aquisição: o funcionário não tem admissão (%1).").arg(quem));
    // The acquisition period is twelve months of the contract (CLT art. 130).
    const QDate fimAqu = f.fimAqu.isValid() ? f.fimAqu : iniAqu.addYears(1).addDays(-1);
    const QDate fimG = f.fimG.isValid() ? f.fimG : f.iniG.addDays(29);
    if (fimAqu < iniAqu)
        throw RecusaLancamento(S("O fim da aquisição (%1) é anterior ao início (%2) (%3).").arg(data(fimAqu), data(iniAqu), quem));
    if (fimG < f.iniG)
        throw RecusaLancamento(S("O fim do gozo (%1) é anterior ao início (%2) (%3).").arg(data(fimG), data(f.iniG), quem));
    const QString mesPer1 = MesAnoDoLancamento(f.iniG.month(), f.iniG.year());

    db::TransactionScope tr(con);
    if (con.execute(S("SELECT 1 FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"), {f.matFun, f.empresa, mesAno})
            .rows.empty())
        throw RecusaLancamento(S("Funcionário não Localizado no mês (%1): lance o mês antes das férias.").arg(quem));
    if (!con.execute(S("SELECT 1 FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND (MESPER1 = ? OR INIG01 = ?)"),
                     {f.matFun, f.empresa, mesPer1, f.iniG})
             .rows.empty())
        throw RecusaLancamento(S("Já existe férias lançada neste período refaça (%1, gozo em %2).").arg(quem, data(f.iniG)));
    ResultadoLancamento r;
    con.execute(S("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, DIAS01, MESPER1) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {f.matFun, f.empresa, iniAqu, fimAqu, f.iniG, fimG, int(f.iniG.daysTo(fimG)) + 1, mesPer1});
    ++r.incluidas[S("RECFER")];

    const db::QueryResult itens = con.execute(
        S("SELECT R.CODRDE, R.VALOR, T.EXTRA, T.FGTS, T.INSS, T.IR, T.SINDICAL, T.FERIAS, T.DECIMO, T.CODIGO "
          "FROM RDEGERAL R LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
          "WHERE R.MATFUN = ? AND R.EMPRESA = ? AND R.MESANO = ? AND R.TIPORDE = 1 AND R.CODRDE <> '521' ORDER BY R.CODRDE"),
        {f.matFun, f.empresa, mesAno});
    for (const db::Row &i : itens.rows) {
        const QString cod = i[0].toString().trimmed();
        if (i[9].isNull())
            throw RecusaLancamento(S("O código %1 não existe na tabela de proventos e descontos da empresa (%2); nada foi gravado.")
                                       .arg(cod, quem));
        // Two rows of one code in the month make one item of the receipt.
        const db::QueryResult u = con.execute(S("UPDATE RDEFER SET VALOR01 = VALOR01 + ? WHERE MATFUN = ? AND EMPRESA = ? "
                                                "AND INIG01 = ? AND CODRDE = ?"),
                                              {i[1], f.matFun, f.empresa, f.iniG, cod});
        if (u.rowsAffected > 0)
            continue;
        con.execute(S("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01, INCEXTRA, INCFGTS, INCINSS, INCIRRF, "
                      "INCSINDICAL, INCFER, INCDEC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {f.matFun, f.empresa, f.iniG, cod, i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8]});
        ++r.incluidas[S("RDEFER")];
    }
    tr.commit();
    return r;
}

ResultadoLancamento LancaAfastamentoOutroSistema(db::Connection &con, int empresa, int matFun, int codigo,
                                                 const QDate &inicio, const QDate &fim)
{
    const QString quem = S("funcionário %1").arg(matFun);
    ExigeFuncionario(con, empresa, matFun);
    if (codigo <= 100 || con.execute(S("SELECT 1 FROM TABOCO WHERE CODIGO = ?"), {codigo}).rows.empty())
        throw RecusaLancamento(S("O código %1 não é um afastamento da tabela de ocorrências (%2).").arg(codigo).arg(quem));
    if (!inicio.isValid())
        throw RecusaLancamento(S("Informe o início do afastamento (%1).").arg(quem));
    if (fim.isValid() && fim < inicio)
        throw RecusaLancamento(S("O fim do afastamento (%1) é anterior ao início (%2) (%3).").arg(data(fim), data(inicio), quem));

    const QVariant vFim = fim.isValid() ? QVariant(fim) : QVariant();
    db::TransactionScope tr(con);
    // An employee is in one occurrence at a time.
    const db::QueryResult outra = con.execute(
        S("SELECT FIRST 1 CODIGO, DATINI, DATFIM FROM OCORRENCIAS WHERE MATFUN = ? AND EMPRESA = ? "
          "AND (CAST(? AS DATE) IS NULL OR DATINI <= ?) AND (DATFIM IS NULL OR DATFIM >= ?) ORDER BY DATINI"),
        {matFun, empresa, vFim, vFim, inicio});
    if (!outra.rows.empty()) {
        const db::Row &o = outra.rows[0];
        throw RecusaLancamento(S("O afastamento encontra a ocorrência %1 de %2%3 (%4). Nada foi gravado.")
                                   .arg(o[0].toInt())
                                   .arg(data(o[1].toDate()))
                                   .arg(o[2].isNull() ? S(", sem fim") : S(" a ") + data(o[2].toDate()), quem));
    }
    con.execute(S("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM) VALUES (?, ?, ?, ?, ?)"),
                {matFun, empresa, codigo, inicio, vFim});
    tr.commit();
    ResultadoLancamento r;
    r.incluidas[S("OCORRENCIAS")] = 1;
    return r;
}

ResultadoLancamento ExcluiAfastamentoOutroSistema(db::Connection &con, int empresa, int matFun, int codigo,
                                                  const QDate &inicio)
{
    db::TransactionScope tr(con);
    const db::QueryResult d = con.execute(
        S("DELETE FROM OCORRENCIAS WHERE MATFUN = ? AND EMPRESA = ? AND CODIGO = ? AND DATINI = ?"), {matFun, empresa, codigo, inicio});
    if (d.rowsAffected == 0)
        throw RecusaLancamento(S("A ocorrência %1 de %2 do funcionário %3 não existe mais.").arg(codigo).arg(data(inicio)).arg(matFun));
    tr.commit();
    ResultadoLancamento r;
    r.excluidas[S("OCORRENCIAS")] = long(d.rowsAffected);
    return r;
}

} // namespace zuzaz
