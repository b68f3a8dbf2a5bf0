#include "Vinculos.h"

#include "data/RotinasTexto.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <tuple>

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

namespace {
// The header's IRRF base as the database keeps it (FOLMES_TOTAIS), before the dependants'
// deduction: the items that bear the income tax and the INSS items, of every kind.
QString somaBaseIrrfSemDependentes(const char *matFun, const char *empresa, const char *mesAno)
{
    return QStringLiteral("(SELECT COALESCE(SUM(IIF(R.INCIRRF = 'S' OR R.CODRDE = '501', R.VALREM - R.VALDES, 0)), 0) "
                          "FROM RDEMES R WHERE R.MATFUN = %1 AND R.EMPRESA = %2 AND R.MESANO = %3)")
        .arg(QLatin1String(matFun), QLatin1String(empresa), QLatin1String(mesAno));
}
} // namespace

Currency BaseIrrfSemDependentes(db::Connection &c, int matFun, int empresa, const QString &mesAno)
{
    const auto r = c.execute(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(somaBaseIrrfSemDependentes("?", "?", "?")),
                             {matFun, empresa, mesAno});
    return r.rows.empty() ? Currency() : std::max(Currency(), moeda(r.rows[0][0]));
}

std::vector<VinculoDoMes> OutrosVinculosDoMes(db::Connection &c, const QString &cpf, const QString &mesAno, int matFun,
                                              int empresa)
{
    std::vector<VinculoDoMes> vinculos;
    if (cpf.trimmed().isEmpty())
        return vinculos;
    const auto r = c.execute(
        QStringLiteral("SELECT F.MATFUN, F.EMPRESA, U.NOME, E.CNPJ, F.STATUS, F.BASINSS, F.BASIRRF, F.INSS, F.IRRF, "
                       "(SELECT RENDIMENTO FROM FOLHA_RENDIMENTO_IRRF(F.MATFUN, F.EMPRESA, F.MESANO)), "
                       "(SELECT COUNT(*) FROM RDEMES R WHERE R.MATFUN = F.MATFUN AND R.EMPRESA = F.EMPRESA "
                       "AND R.MESANO = F.MESANO AND R.TIPO = 0), F.VLDEPIR, %1, F.BASES_VINCULOS, COALESCE(U.SEQCPF, 1) "
                       "FROM FUNCIONARIOS U JOIN FOLMES F ON F.MATFUN = U.CODIGO AND F.EMPRESA = U.EMP "
                       "AND F.MESANO = ? LEFT JOIN EMPRESA E ON E.CODIGO = F.EMPRESA "
                       "WHERE U.CPF = ? AND NOT (F.MATFUN = ? AND F.EMPRESA = ?) ORDER BY F.EMPRESA, F.MATFUN")
            .arg(somaBaseIrrfSemDependentes("F.MATFUN", "F.EMPRESA", "F.MESANO")),
        {mesAno, cpf.trimmed(), matFun, empresa});
    for (const auto &row : r.rows) {
        VinculoDoMes v;
        v.matFun = row[0].toInt();
        v.empresa = row[1].toInt();
        v.nome = row[2].toString().trimmed();
        v.raizCnpj = RaizCnpj(row[3].toString());
        v.calculado = row[4].toInt() > 0 || row[10].toLongLong() > 0;
        v.basInss = moeda(row[5]);
        v.basIrrf = moeda(row[6]);
        v.inss = moeda(row[7]);
        v.irrf = moeda(row[8]);
        v.rendIrrf = std::max(moeda(row[9]), v.basIrrf);
        v.vlDepIr = moeda(row[11]);
        v.basIrrfSemDependentes = std::max(Currency(), moeda(row[12]));
        v.status = row[4].toInt();
        v.basesVinculos = row[13].toString().trimmed();
        v.seqCpf = row[14].toInt();
        vinculos.push_back(v);
    }
    return vinculos;
}

void MarcaImpostosPendentes(db::Connection &c, int matFun, int empresa, const QString &mesAno, bool pendentes)
{
    db::escreveSemContagem(c,
                           pendentes ? QStringLiteral("UPDATE FOLMES SET IMPOSTOS_PENDENTES = 'S' WHERE MATFUN = ? "
                                                      "AND EMPRESA = ? AND MESANO = ?")
                                     : QStringLiteral("UPDATE FOLMES SET IMPOSTOS_PENDENTES = NULL WHERE MATFUN = ? "
                                                      "AND EMPRESA = ? AND MESANO = ?"),
                           {matFun, empresa, mesAno});
}

QString BasesDosVinculos(const Currency &somaBasInss, const Currency &somaRendIrrf, const Currency &somaDepIr)
{
    return QStringLiteral("%1;%2;%3")
        .arg(somaBasInss.toBrazilianPlain(4), somaRendIrrf.toBrazilianPlain(4), somaDepIr.toBrazilianPlain(4));
}

void GravaBasesVinculos(db::Connection &c, int matFun, int empresa, const QString &mesAno, const QString &bases)
{
    db::escreveSemContagem(c,
                           QStringLiteral("UPDATE FOLMES SET BASES_VINCULOS = ? WHERE MATFUN = ? AND EMPRESA = ? "
                                          "AND MESANO = ?"),
                           {bases.isEmpty() ? QVariant() : QVariant(bases), matFun, empresa, mesAno});
}

QString RaizCnpj(const QString &cnpj)
{
    return SoDigitos(cnpj).left(8);
}

QString RaizCnpjEmpresa(db::Connection &c, int empresa)
{
    const auto r = c.execute(QStringLiteral("SELECT CNPJ FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    return r.rows.empty() ? QString() : RaizCnpj(r.rows[0][0].toString());
}

Currency ParteDoVinculo(const Currency &total, const std::vector<Currency> &pesos, std::size_t indice)
{
    if (indice >= pesos.size())
        return Currency();
    const Currency zero;
    __int128 soma = 0;
    for (const Currency &p : pesos)
        soma += std::max(p, zero).raw();
    if (soma == 0)
        return Currency();
    const Currency centavos = total.rounded(2, Rounding::HalfAwayZero);
    // the share of link i in cents, exact until one rounding
    auto parte = [&](std::size_t i) {
        const __int128 peso = std::max(pesos[i], zero).raw();
        return Currency::fromRaw(
            divideRounded(__int128(centavos.raw()) * peso, soma * 100, Rounding::HalfAwayZero) * 100);
    };
    if (indice + 1 < pesos.size())
        return parte(indice);
    Currency resto = centavos;
    for (std::size_t i = 0; i + 1 < pesos.size(); ++i)
        resto -= parte(i);
    return resto;
}

namespace {

using LugarInss = std::tuple<int, int, int>;

// The links gathered by their place, their documents summed.
class VinculosInss {
public:
    InssDoVinculo &de(int seqCpf, int empresa, int matFun, const QString &nome)
    {
        InssDoVinculo &v = m_vinculos[{seqCpf, empresa, matFun}];
        v.seqCpf = seqCpf;
        v.empresa = empresa;
        v.matFun = matFun;
        if (v.nome.isEmpty())
            v.nome = nome.trimmed();
        return v;
    }
    void soma(const db::QueryResult &r)
    {
        // seqcpf, empresa, matfun, nome, base, retido
        for (const auto &row : r.rows) {
            InssDoVinculo &v = de(row[0].toInt(), row[1].toInt(), row[2].toInt(), row[3].toString());
            const Currency base = moeda(row[4]), retido = moeda(row[5]);
            v.base += base;
            v.retido += retido;
            if (!base.isZero() || !retido.isZero())
                v.calculado = true;
        }
    }
    std::vector<InssDoVinculo> lista() const
    {
        std::vector<InssDoVinculo> l;
        for (const auto &[lugar, v] : m_vinculos)
            l.push_back(v);
        return l;
    }

private:
    std::map<LugarInss, InssDoVinculo> m_vinculos;
};

void somaCabecalhos(VinculosInss &vinculos, const std::vector<VinculoDoMes> &cabecalhos)
{
    for (const VinculoDoMes &h : cabecalhos) {
        InssDoVinculo &v = vinculos.de(h.seqCpf, h.empresa, h.matFun, h.nome);
        if (!h.calculado)
            continue;
        v.base += h.basInss;
        v.retido += h.inss;
        v.calculado = true;
        v.cabecalhoAberto = h.status < 2;
    }
}

} // namespace

std::vector<InssDoVinculo> InssDosVinculosNoMes(db::Connection &c, const QString &cpf, const QString &mesAno,
                                                int matFun, int empresa)
{
    VinculosInss vinculos;
    if (cpf.trimmed().isEmpty())
        return {};
    const std::vector<VinculoDoMes> cabecalhos = OutrosVinculosDoMes(c, cpf, mesAno, matFun, empresa);
    somaCabecalhos(vinculos, cabecalhos);
    // a receipt's items of the month are paid by its link's header once calculated
    const auto recibos = c.execute(
        QStringLiteral("SELECT COALESCE(U.SEQCPF, 1), R.EMPRESA, R.MATFUN, U.NOME, "
                       "SUM(IIF(R.MESPER1 = ?, R.BINSS01, 0) + IIF(R.MESPER2 = ?, R.BINSS02, 0)), "
                       "SUM(IIF(R.MESPER1 = ?, R.INSS01, 0) + IIF(R.MESPER2 = ?, R.INSS02, 0)) "
                       "FROM FUNCIONARIOS U JOIN RECFER R ON R.MATFUN = U.CODIGO AND R.EMPRESA = U.EMP "
                       "AND (R.MESPER1 = ? OR R.MESPER2 = ?) WHERE U.CPF = ? AND NOT (R.MATFUN = ? AND R.EMPRESA = ?) "
                       "GROUP BY COALESCE(U.SEQCPF, 1), R.EMPRESA, R.MATFUN, U.NOME"),
        {mesAno, mesAno, mesAno, mesAno, mesAno, mesAno, cpf.trimmed(), matFun, empresa});
    db::QueryResult semCabecalho;
    for (const auto &row : recibos.rows) {
        const bool pagoNoCabecalho = std::any_of(cabecalhos.begin(), cabecalhos.end(), [&](const VinculoDoMes &h) {
            return h.calculado && h.empresa == row[1].toInt() && h.matFun == row[2].toInt();
        });
        if (!pagoNoCabecalho)
            semCabecalho.rows.push_back(row);
    }
    vinculos.soma(semCabecalho);
    vinculos.soma(c.execute(
        QStringLiteral("SELECT COALESCE(U.SEQCPF, 1), R.EMPRESA, R.CODIGO, U.NOME, SUM(R.BASINSS), SUM(R.INSS) "
                       "FROM FUNCIONARIOS U JOIN RESCISOES R ON R.CODIGO = U.CODIGO AND R.EMPRESA = U.EMP "
                       "AND R.MESANO = ? WHERE U.CPF = ? AND NOT (R.CODIGO = ? AND R.EMPRESA = ?) "
                       "GROUP BY COALESCE(U.SEQCPF, 1), R.EMPRESA, R.CODIGO, U.NOME"),
        {mesAno, cpf.trimmed(), matFun, empresa}));
    return vinculos.lista();
}

std::vector<InssDoVinculo> InssDecimoDosVinculos(db::Connection &c, const QString &cpf, int ano, int matFun,
                                                 int empresa)
{
    VinculosInss vinculos;
    if (cpf.trimmed().isEmpty())
        return {};
    somaCabecalhos(vinculos, OutrosVinculosDoMes(c, cpf, QStringLiteral("13") + QString::number(ano), matFun, empresa));
    vinculos.soma(c.execute(
        QStringLiteral("SELECT COALESCE(U.SEQCPF, 1), R.EMPRESA, R.CODIGO, U.NOME, SUM(R.BINSSDEC), SUM(R.INSSDEC) "
                       "FROM FUNCIONARIOS U JOIN RESCISOES R ON R.CODIGO = U.CODIGO AND R.EMPRESA = U.EMP "
                       "WHERE U.CPF = ? AND NOT (R.CODIGO = ? AND R.EMPRESA = ?) AND R.SAIDA >= ? AND R.SAIDA <= ? "
                       "GROUP BY COALESCE(U.SEQCPF, 1), R.EMPRESA, R.CODIGO, U.NOME"),
        {cpf.trimmed(), matFun, empresa, QDate(ano, 1, 1), QDate(ano, 12, 31)}));
    return vinculos.lista();
}

InssAntes InssAntesDoVinculo(const std::vector<InssDoVinculo> &vinculos, int seqCpf, int empresa, int matFun)
{
    InssAntes antes;
    const LugarInss meu{seqCpf, empresa, matFun};
    for (const InssDoVinculo &v : vinculos)
        if (LugarInss{v.seqCpf, v.empresa, v.matFun} < meu) {
            antes.base += v.base;
            antes.retido += v.retido;
        }
    return antes;
}

QStringList MarcaVinculosPosteriores(db::Connection &c, const std::vector<InssDoVinculo> &vinculos,
                                     const QString &mesAno, int seqCpf, int empresa, int matFun)
{
    QStringList nomes;
    const LugarInss meu{seqCpf, empresa, matFun};
    for (const InssDoVinculo &v : vinculos) {
        if (!(LugarInss{v.seqCpf, v.empresa, v.matFun} > meu) || !v.cabecalhoAberto)
            continue;
        MarcaImpostosPendentes(c, v.matFun, v.empresa, mesAno, true);
        nomes << QStringLiteral("%1 - %2 (empresa %3)").arg(v.matFun).arg(v.nome).arg(v.empresa);
    }
    return nomes;
}

Currency ParteOrdenada(const Currency &impostoDaSoma, const Currency &retidoAntes)
{
    return std::max(Currency(), impostoDaSoma - retidoAntes);
}

} // namespace zuzaz
