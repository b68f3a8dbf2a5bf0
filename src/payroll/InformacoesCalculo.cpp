#include "InformacoesCalculo.h"

#include "payroll/DiasAfastamento.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

QDate PrimeiroDiaDoMes(const QString &mesAno)
{
    return QDate(mesAno.mid(2, 4).toInt(), mesAno.left(2).toInt(), 1);
}

QDate UltimoDiaDoMes(const QString &mesAno)
{
    return PrimeiroDiaDoMes(mesAno).addMonths(1).addDays(-1);
}

int AtualizaDiasAfastamentos(db::Connection &c, const QString &mesAno)
{
    const QDate inicio = PrimeiroDiaDoMes(mesAno), fim = UltimoDiaDoMes(mesAno);
    const bool propria = !c.inTransaction();
    if (propria)
        c.startTransaction();
    try {
        const auto abertas = c.execute(QStringLiteral("SELECT MATFUN, EMPRESA, CODIGO, DATINI, DATFIM FROM OCORRENCIAS "
                                                      "WHERE STATUS = 0 AND CODIGO > 111 ORDER BY MATFUN"));
        for (const auto &o : abertas.rows) {
            const DiasDoAfastamento d =
                diasDoAfastamento(o[2].toInt(), o[3].toDate(), o[4].isNull() ? QDate() : o[4].toDate(), inicio, fim);
            c.execute(QStringLiteral("UPDATE OCORRENCIAS SET DIAS_PG = ?, DIAS_INSS = ?, DIAS_FGTS = ?, DIAS_PGAFT = ? "
                                     "WHERE MATFUN = ? AND EMPRESA = ? AND CODIGO = ? AND DATINI = ?"),
                      {d.pago, d.inss, d.fgts, d.pagoAfast, o[0], o[1], o[2], o[3]});
        }
        if (propria)
            c.commit();
        return int(abertas.rows.size());
    } catch (...) {
        if (propria && c.inTransaction())
            c.rollback();
        throw;
    }
}

ResumoMes ResumoDoMes(db::Connection &c, int empresa, const QString &mesAno)
{
    const QDate inicio = PrimeiroDiaDoMes(mesAno), fim = UltimoDiaDoMes(mesAno);
    auto conta = [&](const QString &sql, const std::vector<QVariant> &p) {
        const auto r = c.execute(sql, p);
        return r.rows.empty() ? 0 : r.rows[0][0].toInt();
    };
    ResumoMes r;
    r.saldoInicial = conta(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ?"),
                           {empresa, mesAno});
    r.entradas = conta(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = ? AND ADMISSAO BETWEEN ? AND ?"),
                       {empresa, inicio, fim});
    r.saidas = conta(QStringLiteral("SELECT COUNT(*) FROM RESCISOES WHERE EMPRESA = ? AND SAIDA BETWEEN ? AND ?"),
                     {empresa, inicio, fim});
    r.saldoFinal = r.saldoInicial + r.entradas - r.saidas;
    // The list under the count: the month's terminations and the employees active or on leave.
    r.funcionarios = r.saidas
                     + conta(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = ? AND (CODAFT = 0 OR CODAFT > 99)"),
                             {empresa});
    return r;
}

} // namespace zuzaz
