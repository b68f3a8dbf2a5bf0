#include "Adiantamento.h"

#include "payroll/TotaisPorLote.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"

#include <map>

namespace zuzaz {

namespace {

Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

} // namespace

const QString SqlAdiantamentos = QStringLiteral(
    "SELECT R.MATFUN, F.NOME, F.CPF, F.BCOSAL, F.AGESAL, F.DVAGESAL, F.CTASAL, F.DIGCTA, F.TIPOCTADEP, "
    "R.VALOR, R.QUANT, R.STATUS FROM RDEMES R "
    "LEFT JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
    "WHERE R.CODRDE = '141' AND R.MESANO = :wmes AND R.EMPRESA = :wemp ORDER BY F.NOME, R.MATFUN");

Currency ValorAdiantamento(BaseAdiantamento base, ModoAdiantamento modo, int n, const Currency &salMes,
                           const Currency &bruto, const Currency &salFam)
{
    const Currency sobre = base == BaseAdiantamento::SalarioBase ? salMes : bruto - salFam;
    return modo == ModoAdiantamento::Dias ? sobre.mulDiv(n, 30) : sobre.percent(Currency::fromInt(n));
}

bool ExisteAdiantamento(db::Connection &c, int empresa, const QString &mesAno)
{
    return !c.execute(QStringLiteral("SELECT FIRST 1 1 FROM RDEMES WHERE CODRDE = '141' AND MESANO = ? AND EMPRESA = ?"),
                      {mesAno, empresa})
                .rows.empty();
}

QString RecusaAdiantamento(db::Connection &c, int empresa, const QString &mesAno)
{
    const bool liberado =
        !c.execute(QStringLiteral("SELECT FIRST 1 1 FROM FOLMES WHERE STATUS = 2 AND MESANO = ? AND EMPRESA = ?"),
                   {mesAno, empresa})
             .rows.empty();
    return liberado ? QStringLiteral("Já existe(m) calculos liberado impossivel gerar adiantamento") : QString();
}

ResultadoAdiantamento GeraAdiantamento(db::Connection &c, int empresa, const QString &mesAno,
                                       const std::vector<int> &funcionarios, BaseAdiantamento base,
                                       ModoAdiantamento modo, int n)
{
    ResultadoAdiantamento r;
    db::TransactionScope t(c);
    r.recusa = RecusaAdiantamento(c, empresa, mesAno);
    if (!r.recusa.isEmpty())
        return r;
    ApagaAdiantamento(c, empresa, mesAno);
    struct Cabecalho {
        Currency salMes, bruto, salFam;
        QVariant codSet;
    };
    std::map<int, Cabecalho> cabecalhos;
    for (const db::Row &row : c.execute(QStringLiteral("SELECT MATFUN, SALMES, BRUTO, SALFAM, CODSET FROM FOLMES "
                                                       "WHERE MESANO = ? AND EMPRESA = ?"),
                                        {mesAno, empresa})
                                  .rows)
        cabecalhos[row[0].toInt()] = {dinheiro(row[1]), dinheiro(row[2]), dinheiro(row[3]), row[4]};
    // The items go to the database in blocks with the commit, each header recomputed once.
    db::AdiaEscritas adia(c, totaisDoCabecalhoPorLote());
    for (int matFun : funcionarios) {
        const auto h = cabecalhos.find(matFun);
        if (h == cabecalhos.end())
            continue;
        const Currency valor = ValorAdiantamento(base, modo, n, h->second.salMes, h->second.bruto, h->second.salFam);
        if (valor.rounded(2, Rounding::HalfAwayZero) <= Currency())
            continue;
        c.execute(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPO, QUANT, VALOR, CODSET) "
                                 "VALUES (?, ?, ?, '141', 1, ?, ?, ?)"),
                  {matFun, empresa, mesAno, QVariant::fromValue(Currency::fromInt(n)), QVariant::fromValue(valor),
                   h->second.codSet});
        ++r.gravados;
    }
    t.commit();
    return r;
}

int ApagaAdiantamento(db::Connection &c, int empresa, const QString &mesAno)
{
    return int(c.execute(QStringLiteral("DELETE FROM RDEMES WHERE CODRDE = '141' AND MESANO = ? AND EMPRESA = ?"),
                         {mesAno, empresa})
                   .rowsAffected);
}

int PreencheDepositosAdiantamento(db::Connection &c, int empresa, const QString &mesAno, ClientDataSet &lista)
{
    lista.setFiltered(false);
    if (!lista.active())
        lista.createDataSet();
    lista.emptyDataSet();
    QString sql = SqlAdiantamentos;
    sql.replace(QStringLiteral(":wmes"), QStringLiteral("?")).replace(QStringLiteral(":wemp"), QStringLiteral("?"));
    int n = 0;
    // The list's columns the caller's list has (the shared list has them all).
    auto poe = [&](const char *nome, const QString &valor) {
        if (Field *f = lista.findField(QString::fromLatin1(nome)))
            f->setAsString(valor);
    };
    for (const db::Row &row : c.execute(sql, {mesAno, empresa}).rows) {
        lista.append();
        lista.fieldByName(QStringLiteral("MATFUN")).setAsInteger(row[0].toInt());
        const char *campos[] = {"NOME", "CPF", "BCOSAL", "AGESAL", "DVAGESAL", "CTASAL", "DIGCTA", "TIPOCTADEP"};
        for (int i = 0; i < 8; ++i)
            poe(campos[i], row[i + 1].toString().trimmed());
        lista.fieldByName(QStringLiteral("LIQUIDO")).setAsCurrency(dinheiro(row[9]));
        poe("IMPRIM", QStringLiteral("S"));
        poe("MESANO", mesAno);
        lista.post();
        ++n;
    }
    lista.first();
    return n;
}

QString TituloListaAdiantamento(const QString &mesAno)
{
    return QStringLiteral("Adiant. no Mês de..: ") + mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2);
}

} // namespace zuzaz
