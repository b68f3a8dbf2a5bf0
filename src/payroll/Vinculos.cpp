#include "Vinculos.h"

#include "platform/db/FbConnection.h"

#include <QDate>
#include <algorithm>

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

} // namespace

BasesVinculos SomaVinculos(db::Connection &c, const QString &cpf, const QString &mesAno)
{
    BasesVinculos b;
    if (cpf.trimmed().isEmpty())
        return b;
    const auto r = c.execute(
        QStringLiteral("SELECT COUNT(*), SUM(F.BASINSS), SUM(F.BASIRRF), SUM(F.INSS), SUM(F.IRRF) FROM FUNCIONARIOS U "
                       "JOIN FOLMES F ON F.MATFUN = U.CODIGO AND F.EMPRESA = U.EMP AND F.MESANO = ? "
                       "WHERE U.CPF = ?"),
        {mesAno, cpf.trimmed()});
    if (r.rows.empty())
        return b;
    b.headers = r.rows[0][0].toInt();
    b.basInss = moeda(r.rows[0][1]);
    b.basIrrf = moeda(r.rows[0][2]);
    b.inss = moeda(r.rows[0][3]);
    b.irrf = moeda(r.rows[0][4]);
    return b;
}

BasesVinculos VerVinculo(db::Connection &c, const QString &cpf, const QString &mesAno, int empresa)
{
    const BasesVinculos b = SomaVinculos(c, cpf, mesAno);
    if (b.headers <= 1)
        return b;
    const QDate inicio(mesAno.mid(2).toInt(), mesAno.left(2).toInt(), 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    const auto cnpj = c.execute(QStringLiteral("SELECT CNPJ FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    const QVariant cnpjEmpresa = cnpj.rows.empty() ? QVariant() : cnpj.rows[0][0];
    const auto existente = c.execute(QStringLiteral("SELECT FIRST 1 CODIGO FROM VINCULOS WHERE CPF = ? "
                                                    "AND DATAINI >= ? AND DATAFIN <= ? ORDER BY CODIGO"),
                                     {cpf.trimmed(), inicio, fim});
    const QVariant inss = QVariant::fromValue(b.inss), irrf = QVariant::fromValue(b.irrf),
                   basInss = QVariant::fromValue(b.basInss), basIrrf = QVariant::fromValue(b.basIrrf);
    if (existente.rows.empty())
        c.execute(QStringLiteral("INSERT INTO VINCULOS (CPF, DATAINI, DATAFIN, BASINSS, BASIRRF, INSS, IRRF, CNPJ) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {cpf.trimmed(), inicio, fim, basInss, basIrrf, inss, irrf, cnpjEmpresa});
    else
        c.execute(QStringLiteral("UPDATE VINCULOS SET BASINSS = ?, BASIRRF = ?, INSS = ?, IRRF = ?, CNPJ = ? "
                                 "WHERE CODIGO = ?"),
                  {basInss, basIrrf, inss, irrf, cnpjEmpresa, existente.rows[0][0]});
    return b;
}

OutroVinculo OutroVinculoMes(db::Connection &c, const QString &cpf, const QString &mesAno, int matFun, int empresa)
{
    OutroVinculo v;
    if (cpf.trimmed().isEmpty())
        return v;
    const auto r = c.execute(
        QStringLiteral("SELECT FOLMES.INSS, FOLMES.IRRF, FOLMES.BASIRRF, (SELECT RENDIMENTO FROM "
                       "FOLHA_RENDIMENTO_IRRF(FOLMES.MATFUN, FOLMES.EMPRESA, FOLMES.MESANO)) FROM FOLMES "
                       "JOIN FUNCIONARIOS ON FUNCIONARIOS.CODIGO = FOLMES.MATFUN AND FUNCIONARIOS.EMP = FOLMES.EMPRESA "
                       "WHERE FOLMES.MESANO = ? AND FUNCIONARIOS.CPF = ? AND FOLMES.STATUS > 0 "
                       "AND NOT (FOLMES.MATFUN = ? AND FOLMES.EMPRESA = ?) "
                       // from the person's links to their headers: from the month's released
                       // headers it would read all of them for each employee
                       "PLAN JOIN (FUNCIONARIOS INDEX (IDX_FUNCIONARIOS_CPF), FOLMES INDEX (PK_FOLMES)) ROWS 1"),
        {mesAno, cpf.trimmed(), matFun, empresa});
    if (!r.rows.empty()) {
        v.inss = moeda(r.rows[0][0]);
        v.irrf = moeda(r.rows[0][1]);
        v.basirrf = moeda(r.rows[0][2]);
        v.rendirrf = std::max(moeda(r.rows[0][3]), v.basirrf);
    }
    return v;
}

} // namespace zuzaz
