#include "payroll/MediasVariaveis.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

QString para(FinalidadeMedia f)
{
    return QString::number(int(f));
}

} // namespace

Currency ResumoMedia::media() const
{
    return valor / 12;
}

Currency ResumoMedia::mediaQt() const
{
    return quantidade / 12;
}

namespace {

int copiaHistorico(db::Connection &c, const PeriodoMedia &p)
{
    const auto fontes = c.execute(
        QStringLiteral("SELECT G.MESANO, G.CODRDE, G.QUANT, G.VALOR, G.DATINI, T.TIPO FROM RDEGERAL G "
                       "LEFT JOIN TABREMDESC T ON T.CODIGO = G.CODRDE AND T.EMPRESA = G.EMPRESA "
                       "WHERE G.MATFUN = ? AND G.EMPRESA = ? AND G.DATINI > ? AND G.DATFIM <= ? "
                       "AND SUBSTRING(G.MESANO FROM 1 FOR 2) < '13' "
                       "AND (G.CODRDE IN ('110', '111', '125') OR T.FERIAS = 'M') "
                       "ORDER BY G.CODRDE, SUBSTRING(G.MESANO FROM 3 FOR 4), SUBSTRING(G.MESANO FROM 1 FOR 2)"),
        {p.matFun, p.empresa, p.inicio, p.fim});
    int n = 0;
    for (const auto &r : fontes.rows) {
        const QString mes = r[0].toString().trimmed();
        const QDate datIni = r[4].toDate();
        const QString pagar = p.fimAquisitivo.isValid() && p.fimAquisitivo > datIni ? QStringLiteral("V")
                                                                                     : QStringLiteral("P");
        c.execute(QStringLiteral("INSERT INTO MEDIAS (MATFUN, EMPRESA, MESANO, CODRDE, QUANT, VALOR, DATAINI, "
                                 "DATAFIM, PAGAR, MEDIA_PARA, TIPO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {p.matFun, p.empresa, mes.mid(2, 4) + mes.left(2), r[1].toString().trimmed(), r[2], r[3], p.inicio,
                   p.fim, pagar, para(p.para), r[5].isNull() ? QVariant(0) : r[5]});
        ++n;
    }
    return n;
}

} // namespace

int ApuraMedias(db::Connection &c, const PeriodoMedia &p)
{
    db::TransactionScope t(c);
    const int n = copiaHistorico(c, p);
    t.commit();
    return n;
}

int RecalculaMedias(db::Connection &c, const PeriodoMedia &p)
{
    db::TransactionScope t(c);
    c.execute(QStringLiteral("DELETE FROM MEDIAS WHERE MATFUN = ? AND EMPRESA = ? AND DATAINI = ? AND DATAFIM = ? "
                             "AND MEDIA_PARA = ?"),
              {p.matFun, p.empresa, p.inicio, p.fim, para(p.para)});
    const int n = copiaHistorico(c, p);
    t.commit();
    return n;
}

void ExcluiMesMedia(db::Connection &c, int empresa, int codigo)
{
    c.execute(QStringLiteral("UPDATE MEDIAS SET PAGAR = 'N' WHERE CODIGO = ? AND EMPRESA = ?"), {codigo, empresa});
}

std::vector<ResumoMedia> ResumoMedias(db::Connection &c, const PeriodoMedia &p)
{
    std::vector<ResumoMedia> r;
    const auto res = c.execute(
        QStringLiteral("SELECT CODRDE, PAGAR, COUNT(*), COALESCE(SUM(QUANT), 0), COALESCE(SUM(VALOR), 0) FROM MEDIAS "
                       "WHERE MATFUN = ? AND EMPRESA = ? AND DATAINI = ? AND DATAFIM = ? AND MEDIA_PARA = ? "
                       "AND PAGAR <> 'N' GROUP BY CODRDE, PAGAR ORDER BY CODRDE, PAGAR"),
        {p.matFun, p.empresa, p.inicio, p.fim, para(p.para)});
    for (const auto &row : res.rows)
        r.push_back({row[0].toString().trimmed(), row[1].toString().trimmed(), int(row[2].toLongLong()), moeda(row[3]),
                     moeda(row[4])});
    return r;
}

Currency LinhaMedia::media() const
{
    return valor / 12;
}

std::vector<LinhaMedia> MediasDoFuncionario(db::Connection &c, int empresa, int matFun)
{
    std::vector<LinhaMedia> r;
    const auto res = c.execute(
        QStringLiteral("SELECT CODIGO, MESANO, CODRDE, COALESCE(QUANT, 0), COALESCE(VALOR, 0), DATAINI, DATAFIM, "
                       "PAGAR, MEDIA_PARA FROM MEDIAS WHERE MATFUN = ? AND EMPRESA = ? "
                       "ORDER BY DATAINI, DATAFIM, CODRDE, MESANO, CODIGO"),
        {matFun, empresa});
    for (const auto &row : res.rows) {
        LinhaMedia l;
        l.codigo = row[0].toInt();
        l.mesAno = row[1].toString().trimmed();
        l.codRde = row[2].toString().trimmed();
        l.quant = moeda(row[3]);
        l.valor = moeda(row[4]);
        l.inicio = row[5].toDate();
        l.fim = row[6].toDate();
        l.pagar = row[7].toString().trimmed();
        l.para = row[8].toInt();
        r.push_back(l);
    }
    return r;
}

std::vector<ResumoMedia> ResumoTodasMedias(db::Connection &c, int empresa, int matFun)
{
    std::vector<ResumoMedia> r;
    const auto res = c.execute(
        QStringLiteral("SELECT CODRDE, PAGAR, COUNT(*), COALESCE(SUM(QUANT), 0), COALESCE(SUM(VALOR), 0) FROM MEDIAS "
                       "WHERE MATFUN = ? AND EMPRESA = ? GROUP BY CODRDE, PAGAR ORDER BY CODRDE, PAGAR"),
        {matFun, empresa});
    for (const auto &row : res.rows)
        r.push_back({row[0].toString().trimmed(), row[1].toString().trimmed(), int(row[2].toLongLong()), moeda(row[3]),
                     moeda(row[4])});
    return r;
}

} // namespace zuzaz
