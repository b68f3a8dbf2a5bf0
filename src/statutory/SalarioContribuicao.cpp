#include "SalarioContribuicao.h"

#include "data/BasesEmpregador.h"

#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "statutory/ValoresLidos.h"

namespace zuzaz {

using lido::texto;
using lido::valor;

namespace {

#define S QStringLiteral

QVariant moeda(const Currency &c)
{
    return QVariant::fromValue(c);
}

QVariant data(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QDate dataDe(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDate();
}

// The columns of a guide row, in the order of the statements below.
const QString colunasGuia = S("MESANO, EMPRESA, BASE_INSSEMP, BASE_INSSFUN, BASE_FGTS8, BASE_FGTS2, PROLABORE, "
                              "SALFAM, SALMAT, INSS_SEGURADOS, INSS_EMPRESA, OUT_ENTIDADES, FGTS_8, FGTS_2, ALQ_FAP, "
                              "ALQ_RAT, ALQ_EMPRESA, ALQ_OUT, TOTAL_GPS, TOTAL_FGTS, DATA_REC, DATA_VENC");

std::vector<QVariant> valoresGuia(const GuiaGPSFGTS &g)
{
    return {g.mesAno,
            g.empresa,
            moeda(g.baseInssEmpresa),
            moeda(g.baseInssFuncionario),
            moeda(g.baseFgts8),
            moeda(g.baseFgts2),
            moeda(g.prolabore),
            moeda(g.salFam),
            moeda(g.salMat),
            moeda(g.inssSegurados),
            moeda(g.inssEmpresa),
            moeda(g.outrasEntidades),
            moeda(g.fgts8),
            moeda(g.fgts2),
            moeda(g.aliquotaFap),
            moeda(g.aliquotaRat),
            moeda(g.aliquotaEmpresa),
            moeda(g.aliquotaOutras),
            moeda(g.totalGps),
            moeda(g.totalFgts),
            data(g.dataRecolhimento),
            data(g.dataVencimento)};
}

GuiaGPSFGTS guiaDe(const db::Row &l)
{
    GuiaGPSFGTS g;
    g.codigo = l[0].toInt();
    g.mesAno = texto(l[1]);
    g.empresa = l[2].toInt();
    g.baseInssEmpresa = valor(l[3]);
    g.baseInssFuncionario = valor(l[4]);
    g.baseFgts8 = valor(l[5]);
    g.baseFgts2 = valor(l[6]);
    g.prolabore = valor(l[7]);
    g.salFam = valor(l[8]);
    g.salMat = valor(l[9]);
    g.inssSegurados = valor(l[10]);
    g.inssEmpresa = valor(l[11]);
    g.outrasEntidades = valor(l[12]);
    g.fgts8 = valor(l[13]);
    g.fgts2 = valor(l[14]);
    g.aliquotaFap = valor(l[15]);
    g.aliquotaRat = valor(l[16]);
    g.aliquotaEmpresa = valor(l[17]);
    g.aliquotaOutras = valor(l[18]);
    g.totalGps = valor(l[19]);
    g.totalFgts = valor(l[20]);
    g.dataRecolhimento = dataDe(l[21]);
    g.dataVencimento = dataDe(l[22]);
    return g;
}

} // namespace

std::vector<MesContribuicao> MesesContribuicao(db::Connection &con, int empresa, int matfun)
{
    // The guide of the month is the company's own: a guide of another company never
    // repeats or dates a month.
    const auto r = con.execute(
        S("SELECT F.MESANO, F.BASINSS, F.INSS, G.DATA_REC FROM FOLGERAL F "
          "LEFT JOIN GUIASGPSFGTS G ON G.MESANO = F.MESANO AND G.EMPRESA = F.EMPRESA "
          "WHERE F.MATFUN = ? AND F.EMPRESA = ? AND SUBSTRING(F.MESANO FROM 1 FOR 2) <> '14' "
          "ORDER BY SUBSTRING(F.MESANO FROM 3 FOR 4), SUBSTRING(F.MESANO FROM 1 FOR 2)"),
        {matfun, empresa});
    std::vector<MesContribuicao> meses;
    meses.reserve(r.rows.size());
    for (const auto &l : r.rows)
        meses.push_back({texto(l[0]), valor(l[1]), valor(l[2]), dataDe(l[3])});
    return meses;
}

Currency AliquotaEmpresaGuia(const AliquotasGuia &a)
{
    if (a.rat > Currency())
        return a.incidenciaEmpresa + a.rat * a.fap;
    return a.incidenciaEmpresa + a.fap;
}

GuiaGPSFGTS CalculaGuia(int empresa, const QString &mesAno, const AliquotasGuia &aliquotas,
                        const std::vector<TotaisGuia> &totais)
{
    GuiaGPSFGTS g;
    g.empresa = empresa;
    g.mesAno = mesAno;
    g.aliquotaFap = aliquotas.fap;
    g.aliquotaOutras = aliquotas.terceiros;
    g.aliquotaRat = aliquotas.rat;
    g.aliquotaEmpresa = AliquotaEmpresaGuia(aliquotas);
    Currency somaBaseEmpresa;
    for (const TotaisGuia &t : totais) {
        somaBaseEmpresa += t.baseEmpresa;
        g.baseInssFuncionario += t.baseFuncionario;
        (t.fgts2 ? g.baseFgts2 : g.baseFgts8) += t.baseFgts;
        g.inssSegurados += t.inss;
        g.salFam += t.salFam;
        g.salMat += t.salMat;
    }
    g.fgts2 = g.baseFgts2.mulDiv(2, 100);
    g.fgts8 = g.baseFgts8.mulDiv(8, 100);
    // The employer's rate (20 %, RAT x FAP) on the employer's base, maternity pay out; the
    // other entities on the INSS base (BasesDasSomas).
    const BasesEmpregador bases = BasesDasSomas(g.baseInssFuncionario, somaBaseEmpresa);
    g.baseInssEmpresa = bases.patronal;
    g.inssEmpresa = bases.patronal.percent(g.aliquotaEmpresa);
    g.outrasEntidades = bases.terceiros.percent(g.aliquotaOutras);
    g.totalFgts = g.fgts8 + g.fgts2;
    g.totalGps = g.inssSegurados + g.inssEmpresa + g.outrasEntidades - (g.salMat + g.salFam);
    return g;
}

std::vector<TotaisGuia> TotaisMesGuia(db::Connection &con, int empresa, const QString &mesAno)
{
    // Four rows: payroll and terminations, each of category "07" or the others. A row
    // whose worker is missing from the registry counts with the others.
    const QString folha = S("SELECT %1, SUM(F.BASINSS), SUM(F.BASEMP), SUM(F.BASFGTS), SUM(F.SALFAM), "
                            "SUM(F.SALMAT), SUM(F.INSS) FROM FOLGERAL F "
                            "LEFT JOIN FUNCIONARIOS U ON U.CODIGO = F.MATFUN AND U.EMP = F.EMPRESA "
                            "WHERE F.MESANO = ? AND F.EMPRESA = ? AND COALESCE(U.CODCAT, '') %2 '07'");
    const QString rescisao = S("SELECT %1, SUM(R.BASINSS), SUM(R.BASEMP), SUM(R.BASFGTS), SUM(R.SALFAM), "
                               "SUM(R.SALMAT), SUM(R.INSS + R.INSSDEC) FROM RESCISOES R "
                               "LEFT JOIN FUNCIONARIOS U ON U.CODIGO = R.CODIGO AND U.EMP = R.EMPRESA "
                               "WHERE R.MESANO = ? AND R.EMPRESA = ? AND COALESCE(U.CODCAT, '') %2 '07'");
    const auto r = con.execute(folha.arg(S("'FG8'"), S("<>")) + S(" UNION ALL ") + folha.arg(S("'FG2'"), S("=")) +
                                   S(" UNION ALL ") + rescisao.arg(S("'FG8'"), S("<>")) + S(" UNION ALL ") +
                                   rescisao.arg(S("'FG2'"), S("=")),
                               {mesAno, empresa, mesAno, empresa, mesAno, empresa, mesAno, empresa});
    std::vector<TotaisGuia> totais;
    for (const auto &l : r.rows) {
        TotaisGuia t;
        t.fgts2 = texto(l[0]) == QLatin1String("FG2");
        t.baseFuncionario = valor(l[1]);
        t.baseEmpresa = valor(l[2]);
        t.baseFgts = valor(l[3]);
        t.salFam = valor(l[4]);
        t.salMat = valor(l[5]);
        t.inss = valor(l[6]);
        totais.push_back(t);
    }
    return totais;
}

AliquotasGuia AliquotasGuiaEmpresa(db::Connection &con, int empresa)
{
    const auto r =
        con.execute(S("SELECT INCEMPRESA, ALQRAT, ALQFAP, TERCEIROS FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    AliquotasGuia a;
    if (r.rows.empty())
        return a;
    const auto &l = r.rows[0];
    a.incidenciaEmpresa = valor(l[0]);
    a.rat = valor(l[1]);
    a.fap = valor(l[2]);
    a.terceiros = valor(l[3]);
    return a;
}

std::optional<GuiaGPSFGTS> GuiaDoMes(db::Connection &con, int empresa, const QString &mesAno)
{
    const auto r = con.execute(S("SELECT CODIGO, ") + colunasGuia +
                                   S(" FROM GUIASGPSFGTS WHERE MESANO = ? AND EMPRESA = ? ORDER BY CODIGO"),
                               {mesAno, empresa});
    if (r.rows.empty())
        return std::nullopt;
    return guiaDe(r.rows[0]);
}

GuiaGPSFGTS AbreGuiaDoMes(db::Connection &con, int empresa, const QString &mesAno, bool *nova)
{
    if (auto g = GuiaDoMes(con, empresa, mesAno)) {
        if (nova)
            *nova = false;
        return *g;
    }
    if (nova)
        *nova = true;
    return CalculaGuia(empresa, mesAno, AliquotasGuiaEmpresa(con, empresa), TotaisMesGuia(con, empresa, mesAno));
}

QDate VencimentoGuia(const QString &mesAno)
{
    bool okMes = false, okAno = false;
    const int mes = mesAno.left(2).toInt(&okMes);
    const int ano = mesAno.mid(2, 4).toInt(&okAno);
    if (mesAno.size() != 6 || !okMes || !okAno || mes < 1 || mes > 13)
        return QDate();
    if (mes >= 12)
        return QDate(mes == 12 ? ano + 1 : ano, mes == 12 ? 1 : 12, 20);
    return QDate(ano, mes + 1, 20);
}

bool GravaGuia(db::Connection &con, GuiaGPSFGTS &guia)
{
    db::TransactionScope transacao(con);
    if (guia.codigo == 0) {
        const auto existe = con.execute(S("SELECT CODIGO FROM GUIASGPSFGTS WHERE MESANO = ? AND EMPRESA = ?"),
                                        {guia.mesAno, guia.empresa});
        if (!existe.rows.empty()) {
            ShowMessage(TextoGuiaJaIncluida.arg(guia.mesAno.left(2), guia.mesAno.mid(2)));
            return false;
        }
        const auto r = con.execute(S("INSERT INTO GUIASGPSFGTS (") + colunasGuia +
                                       S(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                         "RETURNING CODIGO"),
                                   valoresGuia(guia));
        transacao.commit();
        guia.codigo = r.rows.at(0).at(0).toInt();
        return true;
    }
    std::vector<QVariant> v = valoresGuia(guia);
    v.push_back(guia.codigo);
    v.push_back(guia.empresa);
    const auto r = con.execute(S("UPDATE GUIASGPSFGTS SET MESANO = ?, EMPRESA = ?, BASE_INSSEMP = ?, BASE_INSSFUN = ?, "
                  "BASE_FGTS8 = ?, BASE_FGTS2 = ?, PROLABORE = ?, SALFAM = ?, SALMAT = ?, INSS_SEGURADOS = ?, "
                  "INSS_EMPRESA = ?, OUT_ENTIDADES = ?, FGTS_8 = ?, FGTS_2 = ?, ALQ_FAP = ?, ALQ_RAT = ?, "
                  "ALQ_EMPRESA = ?, ALQ_OUT = ?, TOTAL_GPS = ?, TOTAL_FGTS = ?, DATA_REC = ?, DATA_VENC = ? "
                  "WHERE CODIGO = ? AND EMPRESA = ?"),
                v);
    if (r.rowsAffected == 0) {
        ShowMessage(TextoGuiaExcluida.arg(guia.mesAno.left(2), guia.mesAno.mid(2)));
        return false;
    }
    transacao.commit();
    return true;
}

} // namespace zuzaz
