#include "ResumoGeral.h"

#include "data/BasesEmpregador.h"
#include "data/RegrasFGTS.h"

#include "ConsultasRelatorios.h"
#include "ContraCheque.h"
#include "platform/db/FbConnection.h"

#include <QVariantMap>

namespace zuzaz {

namespace {

Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

Currency pct(const Currency &base, const Currency &taxa)
{
    return base.percent(taxa, Rounding::HalfEven);
}

// The sectors the user ticked, of the row's company (alias f).
const char *const SetoresDoUsuario =
    " inner join SETUSU su on (su.CODIGO = f.CODSET and su.EMPRESA = f.EMPRESA and su.CODUSU = :wusu"
    " and su.IMPRIM = 0)";
// The contract types ticked: the payroll rows the item lines of the summary count.
const char *const ContratosMarcados =
    " inner join TIPOCONTRATO tc on (tc.CODIGO = f.CODCON and tc.EMPRESA = f.EMPRESA and tc.IMPRIM = 0)";

LinhaBases linha(const db::Row &r, int primeira)
{
    LinhaBases l;
    l.qtd = r[primeira].toLongLong();
    l.bfgts = dinheiro(r[primeira + 1]);
    l.birrf = dinheiro(r[primeira + 2]);
    l.decimo = dinheiro(r[primeira + 3]);
    l.smat = dinheiro(r[primeira + 4]);
    l.sfam = dinheiro(r[primeira + 5]);
    l.inss = dinheiro(r[primeira + 6]);
    if (int(r.size()) > primeira + 7)
        l.inssDec = dinheiro(r[primeira + 7]);
    return l;
}

} // namespace

LinhaBases &LinhaBases::operator+=(const LinhaBases &o)
{
    qtd += o.qtd;
    bfgts += o.bfgts;
    birrf += o.birrf;
    decimo += o.decimo;
    smat += o.smat;
    sfam += o.sfam;
    inss += o.inss;
    inssDec += o.inssDec;
    return *this;
}

TaxasEmpresa TaxasDaEmpresa(db::Connection &conexao, int empresa)
{
    TaxasEmpresa t;
    const auto q = conexao.execute(
        QStringLiteral("SELECT INCEMPRESA, TERCEIROS, ALQ_RATAJUST FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    if (!q.rows.empty()) {
        t.incEmpresa = dinheiro(q.rows[0][0]);
        t.terceiros = dinheiro(q.rows[0][1]);
        t.ratAjustado = dinheiro(q.rows[0][2]);
    }
    return t;
}

ResumoGeralMes CalculaResumoGeral(db::Connection &conexao, int empresa, int usuario, const QString &mesAno,
                                  const TaxasEmpresa &taxas, const Currency &nocivos)
{
    const QVariantMap p{{QStringLiteral("wmes"), mesAno},
                        {QStringLiteral("wemp"), empresa},
                        {QStringLiteral("wusu"), usuario}};
    ResumoGeralMes r;
    const auto fol = conexao.executeNamed(
        QStringLiteral("select count(*), coalesce(sum(f.BASFGTS), 0), coalesce(sum(f.BASIRRF), 0),"
                       " coalesce(sum(f.DECIMO), 0), coalesce(sum(f.SALMAT), 0), coalesce(sum(f.SALFAM), 0),"
                       " coalesce(sum(f.INSS), 0) from FOLGERAL f")
            + QString::fromLatin1(SetoresDoUsuario) + QString::fromLatin1(ContratosMarcados)
            + QStringLiteral(" where f.MESANO = :wmes and f.EMPRESA = :wemp"),
        p);
    r.folha = linha(fol.rows.at(0), 0);

    const auto res = conexao.executeNamed(
        QStringLiteral("select coalesce(f.RECFGTS, 1), count(*), coalesce(sum(f.BASFGTS), 0),"
                       " coalesce(sum(f.BASIRRF), 0), coalesce(sum(f.DECIMO), 0), coalesce(sum(f.SALMAT), 0),"
                       " coalesce(sum(f.SALFAM), 0), coalesce(sum(f.INSS), 0), coalesce(sum(f.INSSDEC), 0)"
                       " from RESCISOES f")
            + QString::fromLatin1(SetoresDoUsuario)
            + QStringLiteral(" where f.MESANO = :wmes and f.EMPRESA = :wemp group by 1"),
        p);

    r.bdecSef = r.folha.decimo;
    r.bfgtsSef = r.folha.bfgts;
    for (const auto &row : res.rows) {
        const LinhaBases l = linha(row, 1);
        if (row[0].toInt() == 0) {
            r.rescisoesGrrf += l;
            r.temRescisaoGrrf = true;
            r.bdecGrf += l.decimo;
            r.bfgtsGrf += l.bfgts;
        } else {
            r.rescisoesSefip += l;
            r.temRescisaoSefip = true;
            r.bdecSef += l.decimo;
            r.bfgtsSef += l.bfgts;
        }
    }
    const Currency oito = Currency::fromInt(8);
    r.recGrf = pct(r.bfgtsGrf + r.bdecGrf, oito);
    r.recSef = pct(r.bfgtsSef + r.bdecSef, oito);

    const auto cat = conexao.executeNamed(
        QStringLiteral("select fu.CODCAT, coalesce(sum(f.BASFGTS), 0) from FOLGERAL f")
            + QString::fromLatin1(SetoresDoUsuario) + QString::fromLatin1(ContratosMarcados)
            + QStringLiteral(" left join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)"
                             " where f.MESANO = :wmes and f.EMPRESA = :wemp group by fu.CODCAT"),
        p);
    for (const auto &row : cat.rows)
        r.fgtsFolha += FgtsDoMes(dinheiro(row[1]), row[0].toString());

    r.totais = r.folha;
    r.totais += r.rescisoesSefip;
    r.totais += r.rescisoesGrrf;

    // Each part of the guide is an amount in cents, as printed; "A RECOLHER" is the sum of
    // the printed parts, so the guide adds up.
    const auto centavos = [](const Currency &c) { return c.rounded(2, Rounding::HalfAwayZero); };
    r.gpsSeg = centavos(r.totais.inss + r.totais.inssDec);
    // The employer's part and the RAT leave maternity pay out (BasesDoEmpregador).
    const BasesEmpregador empregador = BasesDoEmpregador(r.totais.bfgts, r.totais.smat);
    r.gpsEmp = centavos(pct(empregador.patronal, taxas.incEmpresa));
    r.gpsAjus = centavos(pct(empregador.rat, taxas.ratAjustado));
    r.gpsRat = centavos(nocivos);
    r.gpsFam = centavos(r.totais.sfam);
    r.gpsMat = centavos(r.totais.smat);
    r.gpsRec = r.gpsEmp + r.gpsAjus + r.gpsRat + r.gpsSeg - (r.gpsMat + r.gpsFam);
    return r;
}

TotaisGps CalculaTotaisGps(db::Connection &conexao, int empresa, const QString &mesAno, const TaxasEmpresa &taxas,
                           const Currency &nocivos, std::optional<int> usuario)
{
    QVariantMap p{{QStringLiteral("wmes"), mesAno}, {QStringLiteral("wemp"), empresa}};
    const QString setores = usuario ? QString::fromLatin1(SetoresDoUsuario) : QString();
    if (usuario)
        p.insert(QStringLiteral("wusu"), *usuario);
    const auto prov = conexao.executeNamed(
        QStringLiteral("select coalesce(sum(f.BASEMP), 0), coalesce(sum(f.SALMAT), 0), coalesce(sum(f.SALFAM), 0),"
                       " coalesce(sum(f.INSS), 0), coalesce(sum(f.BASFGTS), 0), coalesce(sum(f.BASINSS), 0)"
                       " from FOLGERAL f")
            + setores + QStringLiteral(" where f.MESANO = :wmes and f.EMPRESA = :wemp"),
        p);
    const auto res = conexao.executeNamed(
        QStringLiteral("select coalesce(sum(f.BASEMP), 0), coalesce(sum(f.DECIMO), 0),"
                       " coalesce(sum(coalesce(f.INSS, 0) + coalesce(f.INSSDEC, 0)), 0), coalesce(sum(f.SALFAM), 0),"
                       " coalesce(sum(f.SALMAT), 0), coalesce(sum(f.BASINSS), 0) from RESCISOES f")
            + setores + QStringLiteral(" where f.MESANO = :wmes and f.EMPRESA = :wemp"),
        p);
    const auto ind = conexao.executeNamed(
        QStringLiteral("select coalesce(sum(VL_BRUTO), 0), coalesce(sum(INSS_VALOR), 0)"
                       " from TERCEIROS_FIN where MESANO = :wmes and EMPRESA = :wemp"),
        QVariantMap{{QStringLiteral("wmes"), mesAno}, {QStringLiteral("wemp"), empresa}});
    const auto &pv = prov.rows.at(0);
    const auto &rs = res.rows.at(0);
    const auto &ci = ind.rows.at(0);

    // Each line of the table is an amount in cents, as printed; "TOTAL GPS" is the sum of
    // the printed lines, so the table adds up (a guide is paid in cents).
    const auto centavos = [](const Currency &c) { return c.rounded(2, Rounding::HalfAwayZero); };
    TotaisGps t;
    // The employer's part and the RAT on the employer's base (BASEMP, maternity pay out), the
    // third parties on the INSS base (BasesDasSomas); the terminations' 13th in both. The
    // maternity pay itself is still recovered on line 07.
    const Currency decimoRescisoes = dinheiro(rs[1]);
    const BasesEmpregador empregador =
        BasesDasSomas(dinheiro(pv[5]) + dinheiro(rs[5]) + decimoRescisoes,
                      dinheiro(pv[0]) + dinheiro(rs[0]) + decimoRescisoes);
    t.gr01 = centavos(pct(empregador.patronal, taxas.incEmpresa));
    t.gr02 = centavos(dinheiro(pv[3]) + dinheiro(rs[2]));
    t.gr03 = centavos(pct(empregador.terceiros, taxas.terceiros));
    t.gr04 = centavos(pct(empregador.rat, taxas.ratAjustado));
    t.gr05 = centavos(nocivos);
    t.gr06 = centavos(dinheiro(pv[2]) + dinheiro(rs[3]));
    t.gr07 = centavos(dinheiro(pv[1]) + dinheiro(rs[4]));
    t.gr01p = centavos(pct(dinheiro(ci[0]), taxas.incEmpresa));
    t.gr02p = centavos(dinheiro(ci[1]));
    t.grTot = t.gr01 + t.gr02 + t.gr03 + t.gr04 + t.gr05 + t.gr01p + t.gr02p - (t.gr06 + t.gr07);
    // Lei 8.036/1990 art. 15: 8 % of the month's remuneration, in cents as printed.
    t.fgtsRecolher = centavos(pct(dinheiro(pv[4]), Currency::fromInt(8)));
    return t;
}

QString ChaveLinhaResumo(const QString &tipo, qint64 tipoRde, const QString &codRde)
{
    return tipo.trimmed() + QLatin1Char('|') + QString::number(tipoRde) + QLatin1Char('|') + codRde.trimmed();
}

ResumoGeralAntigo CalculaResumoGeralAntigo(db::Connection &conexao, int empresa, int usuario, const QString &mesAno,
                                           const TaxasEmpresa &taxas, const Currency &nocivos)
{
    ResumoGeralAntigo r;
    const QVariantMap p{{QStringLiteral("wmes"), mesAno},
                        {QStringLiteral("wemp"), empresa},
                        {QStringLiteral("wusu"), usuario}};
    // the bases table: the payroll row and the terminations row of the month's bases
    const auto bases = conexao.executeNamed(relat::sqlBases(), {{QStringLiteral("wmesano"), mesAno},
                                                                 {QStringLiteral("wemp"), empresa},
                                                                 {QStringLiteral("wusu"), usuario}});
    for (const auto &row : bases.rows) {
        LinhaBases l;
        l.bfgts = dinheiro(row[1]);
        l.inss = dinheiro(row[2]);
        l.smat = dinheiro(row[3]);
        l.sfam = dinheiro(row[4]);
        l.decimo = dinheiro(row[5]);
        l.qtd = row[6].toLongLong();
        (row[0].toInt() == 1 ? r.folha : r.rescisoes) = l;
    }
    r.totais = r.folha;
    r.totais += r.rescisoes;

    r.gps = CalculaTotaisGps(conexao, empresa, mesAno, taxas, nocivos, usuario);

    // FGTS of the terminations at each employee's rate (his own, else his category's: Lei
    // 8.036/1990 art. 15), by how it is collected
    const auto fgts = conexao.executeNamed(
        QStringLiteral("select coalesce(f.RECFGTS, 1), f.BASFGTS, ") + SqlAliquotaFGTS(QStringLiteral("fu"), QStringLiteral("cat"))
            + QStringLiteral(" from RESCISOES f") + QString::fromLatin1(SetoresDoUsuario)
            + QStringLiteral(" left join FUNCIONARIOS fu on (fu.CODIGO = f.CODIGO and fu.EMP = f.EMPRESA)")
            + JuntaCategoriaFGTS(QStringLiteral("fu"), QStringLiteral("cat"))
            + QStringLiteral(" where f.MESANO = :wmes and f.EMPRESA = :wemp"),
        p);
    for (const auto &row : fgts.rows)
        (row[0].toInt() == 0 ? r.fgtsRescGrrf : r.fgtsRescSefip) += pct(dinheiro(row[1]), dinheiro(row[2]));

    // PIS: 1 % of the item lines that count for it
    const auto pis = conexao.executeNamed(
        QStringLiteral("select coalesce(sum(x.REM + x.DESCTO), 0) from (") + relat::sqlResGer()
            + QStringLiteral(") x where x.INC_PIS = 'S'"),
        p);
    r.pis = pct(dinheiro(pis.rows.at(0)[0]), Currency::fromInt(1));

    const auto prov = conexao.executeNamed(
        QStringLiteral("select coalesce(sum(f.PROV_FER), 0), coalesce(sum(f.PROV_DEC), 0),"
                       " coalesce(sum(f.BASFGTS), 0), coalesce(sum(f.IRRF), 0) from FOLGERAL f")
            + QString::fromLatin1(SetoresDoUsuario) + QStringLiteral(" where f.MESANO = :wmes and f.EMPRESA = :wemp"),
        p);
    const auto irrfRes = conexao.executeNamed(QStringLiteral("select coalesce(sum(f.IRRF), 0) from RESCISOES f")
                                                  + QString::fromLatin1(SetoresDoUsuario)
                                                  + QStringLiteral(" where f.MESANO = :wmes and f.EMPRESA = :wemp"),
                                              p);
    const auto ind = conexao.executeNamed(
        QStringLiteral("select coalesce(sum(IR_VALOR), 0), coalesce(sum(ISS_VALOR), 0) from TERCEIROS_FIN"
                       " where MESANO = :wmes and EMPRESA = :wemp"),
        QVariantMap{{QStringLiteral("wmes"), mesAno}, {QStringLiteral("wemp"), empresa}});
    const auto &pv = prov.rows.at(0);
    r.provFerias = dinheiro(pv[0]);
    r.provDecimo = dinheiro(pv[1]);
    r.outrosImpostos = dinheiro(pv[2]).mulDiv(775, 10000, Rounding::HalfEven);
    r.irrf = dinheiro(pv[3]) + dinheiro(irrfRes.rows.at(0)[0]);
    r.irrfIndividual = dinheiro(ind.rows.at(0)[0]);
    r.issIndividual = dinheiro(ind.rows.at(0)[1]);

    // "NR FUNC": the employees of each item line, under the same selection as the line
    const auto qtdFol = conexao.executeNamed(
        QStringLiteral("select r.TIPORDE, r.CODRDE, count(r.MATFUN) from RDEGERAL r"
                       " inner join FOLGERAL f on (f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA and f.MESANO = r.MESANO)")
            + QString::fromLatin1(SetoresDoUsuario) + QString::fromLatin1(ContratosMarcados)
            + QStringLiteral(" where r.MESANO = :wmes and r.EMPRESA = :wemp group by 1, 2"),
        p);
    for (const auto &row : qtdFol.rows)
        r.funcionarios.insert(ChaveLinhaResumo(QStringLiteral("ZUZAZ"), row[0].toLongLong(), row[1].toString()),
                              row[2].toLongLong());
    const auto qtdRes = conexao.executeNamed(
        QStringLiteral("select rr.TIPOLAN, rr.CODRDE, count(*) from RDERES rr"
                       " inner join RESCISOES f on (f.CODIGO = rr.CODIGO and f.EMPRESA = rr.EMPRESA"
                       " and f.VIARES = rr.VIARES)")
            + QString::fromLatin1(SetoresDoUsuario)
            + QStringLiteral(" where f.MESANO = :wmes and f.EMPRESA = :wemp group by 1, 2"),
        p);
    for (const auto &row : qtdRes.rows)
        r.funcionarios.insert(ChaveLinhaResumo(QString::fromUtf8("RESCISÃO"), row[0].toLongLong(), row[1].toString()),
                              row[2].toLongLong());
    return r;
}

} // namespace zuzaz
