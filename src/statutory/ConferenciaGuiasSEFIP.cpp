#include "ConferenciaGuiasSEFIP.h"

#include "data/BasesEmpregador.h"
#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "platform/office/WorkbookWriter.h"
#include "platform/ui/Prompter.h"
#include "statutory/ValoresLidos.h"

#include <algorithm>

namespace zuzaz {

namespace {

using lido::texto;
using lido::valor;

#define S QStringLiteral

QVariant moeda(const Currency &c)
{
    return QVariant::fromValue(c);
}

} // namespace

// ---- Conference list ------------------------------------------------------------

std::vector<LinhaListaConferenciaSEFIP> MontaListaConferenciaSEFIP(std::vector<LinhaConferenciaSEFIP> linhas)
{
    std::erase_if(linhas, [](const LinhaConferenciaSEFIP &l) { return l.recolhe != QLatin1String("Sim"); });
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaConferenciaSEFIP &a, const LinhaConferenciaSEFIP &b) {
        if (a.movimento != b.movimento)
            return a.movimento < b.movimento;
        return a.nome < b.nome;
    });

    std::vector<LinhaListaConferenciaSEFIP> lista;
    lista.reserve(linhas.size() + linhas.size() / LinhasPaginaConferenciaSEFIP + 1);
    LinhaListaConferenciaSEFIP soma;
    int naPagina = 0;
    int pagina = 1;
    auto fechaPagina = [&] {
        soma.matfun = SubtotalConferenciaSEFIP;
        soma.nome = S(" Pagina - ") + StrZero(pagina, 3);
        lista.push_back(soma);
        soma = {};
        naPagina = 0;
        ++pagina;
    };
    for (const LinhaConferenciaSEFIP &l : linhas) {
        LinhaListaConferenciaSEFIP d;
        d.matfun = l.codigo;
        d.nome = l.nome;
        d.bfgts = l.basFgts;
        d.inss = l.inss;
        d.decimo = l.decimo;
        d.inssDec = l.inssDec;
        lista.push_back(d);
        soma.inss += l.inss;
        soma.binss += l.basInss;
        soma.inssDec += l.inssDec;
        soma.bfgts += l.basFgts;
        soma.decimo += l.decimo;
        soma.fgts += l.fgts;
        if (++naPagina == LinhasPaginaConferenciaSEFIP)
            fechaPagina();
    }
    if (naPagina > 0)
        fechaPagina();
    return lista;
}

std::vector<LinhaListaConferenciaSEFIP> ListaConferenciaSEFIP(db::Connection &con, int empresa, const QString &mesAno)
{
    return MontaListaConferenciaSEFIP(ConferenciaSEFIP(con, empresa, mesAno));
}

std::vector<LinhaListaConferenciaSEFIP> SubtotaisConferenciaSEFIP(const std::vector<LinhaListaConferenciaSEFIP> &lista)
{
    std::vector<LinhaListaConferenciaSEFIP> totais;
    std::copy_if(lista.begin(), lista.end(), std::back_inserter(totais),
                 [](const LinhaListaConferenciaSEFIP &l) { return l.subtotal(); });
    return totais;
}

const QStringList &CabecalhosPlanilhaConferenciaSEFIP()
{
    static const QStringList c{S("CODIGO"), S("NOME"),     S("BASE FGTS"), S("DÉCIMO"),
                               S("I N S S"), S("INSS DÉC"), S("TOT INSS")};
    return c;
}

bool SalvaPlanilhaConferenciaSEFIP(const std::vector<LinhaListaConferenciaSEFIP> &lista, const QString &caminho,
                                   QString *erro)
{
    office::WorkbookWriter w;
    const QStringList &cab = CabecalhosPlanilhaConferenciaSEFIP();
    for (int c = 0; c < cab.size(); ++c)
        w.writeText(0, c, cab[c], true);
    int linha = 1;
    for (const LinhaListaConferenciaSEFIP &l : lista) {
        w.writeInteger(linha, 0, l.matfun);
        w.writeText(linha, 1, l.nome);
        w.writeCurrency(linha, 2, l.bfgts);
        w.writeCurrency(linha, 3, l.decimo);
        w.writeCurrency(linha, 4, l.inss);
        w.writeCurrency(linha, 5, l.inssDec);
        w.writeCurrency(linha, 6, l.inss + l.inssDec);
        ++linha;
    }
    w.setColumnWidth(1, 45);
    return w.save(caminho, erro);
}

// ---- Comparison with the SEFIP program ------------------------------------------

const std::array<ColunasComparacaoSEFIP, QuantidadesComparadasSEFIP> &ColunasComparadasSEFIP()
{
    static const std::array<ColunasComparacaoSEFIP, QuantidadesComparadasSEFIP> c{{
        {"BASE_ZUZAZ", "BASE_SEFIP", "DIF_BASE", "Base de cálculo"},
        {"INSS_ZUZAZ", "INSS_SEFIP", "DIF_INSS", "INSS segurados"},
        {"INSS_PATFOLHA", "INSS_PATSEFIP", "DIF_INSSPAT", "INSS patronal"},
        {"OUT_ZUZAZ", "OUT_SEFIP", "DIF_OUT", "Outras entidades"},
        {"RAT_ZUZAZ", "RAT_SEFIP", "DIF_RAT", "RAT"},
        {"RATNOC_ZUZAZ", "RATNOC_SEFIP", "DIF_RATNOC", "RAT agentes nocivos"},
        {"SF_ZUZAZ", "SF_SEFIP", "DIF_SF", "Salário-família"},
    }};
    return c;
}

bool ComparacaoSEFIP::informada() const
{
    return std::any_of(valores.begin(), valores.end(), [](const ValorComparadoSEFIP &v) { return !v.sefip.isZero(); });
}

bool ComparacaoSEFIP::diverge() const
{
    return std::any_of(valores.begin(), valores.end(), [](const ValorComparadoSEFIP &v) { return v.diverge(); });
}

namespace {

// The column list of SEFIP_CONF in the order of ColunasComparadasSEFIP: system,
// SEFIP, difference for each quantity.
QString colunasComparacao()
{
    QStringList c;
    for (const ColunasComparacaoSEFIP &q : ColunasComparadasSEFIP())
        c << QLatin1String(q.sistema) << QLatin1String(q.sefip) << QLatin1String(q.diferenca);
    return c.join(S(", "));
}

void garanteLinhaComparacao(db::Connection &con, int empresa, const QString &mesAno)
{
    con.execute(S("UPDATE OR INSERT INTO SEFIP_CONF (EMPRESA, MESANO) VALUES (?, ?) MATCHING (EMPRESA, MESANO)"),
                {empresa, mesAno});
}

Currency soma(db::Connection &con, const QString &sql, const std::vector<QVariant> &params)
{
    const auto r = con.execute(sql, params);
    return r.rows.empty() ? Currency() : valor(r.rows[0][0]);
}

bool decimoTerceiro(const QString &mesAno)
{
    return mesAno.left(2) == QLatin1String("13");
}

} // namespace

ComparacaoSEFIP LeComparacaoSEFIP(db::Connection &con, int empresa, const QString &mesAno)
{
    ComparacaoSEFIP c;
    const auto r = con.execute(S("SELECT ") + colunasComparacao() + S(" FROM SEFIP_CONF WHERE EMPRESA = ? AND MESANO = ?"),
                               {empresa, mesAno});
    if (r.rows.empty())
        return c;
    c.existe = true;
    for (int i = 0; i < QuantidadesComparadasSEFIP; ++i) {
        c.valores[i].sistema = valor(r.rows[0][i * 3]);
        c.valores[i].sefip = valor(r.rows[0][i * 3 + 1]);
        c.valores[i].diferenca = valor(r.rows[0][i * 3 + 2]);
    }
    return c;
}

ComparacaoSEFIP CalculaComparacaoSEFIP(db::Connection &con, int empresa, const QString &mesAno)
{
    db::TransactionScope t(con);
    const std::vector<QVariant> chave{mesAno, empresa};
    // The payroll's totals: the released payroll and, outside the 13th salary, the
    // competence's released terminations.
    Currency base = soma(con, S("SELECT SUM(BASINSS) FROM FOLGERAL WHERE MESANO = ? AND EMPRESA = ?"), chave);
    Currency baseEmpregador = soma(con, S("SELECT SUM(BASEMP) FROM FOLGERAL WHERE MESANO = ? AND EMPRESA = ?"), chave);
    Currency inss = soma(con, S("SELECT SUM(INSS) FROM FOLGERAL WHERE MESANO = ? AND EMPRESA = ?"), chave);
    Currency salFam = soma(con, S("SELECT SUM(SALFAM) FROM FOLGERAL WHERE MESANO = ? AND EMPRESA = ?"), chave);
    if (!decimoTerceiro(mesAno)) {
        const auto r = con.execute(S("SELECT SUM(BASINSS), SUM(COALESCE(INSS, 0) + COALESCE(INSSDEC, 0)), SUM(SALFAM), "
                                     "SUM(BASEMP) FROM RESCISOES WHERE MESANO = ? AND EMPRESA = ? AND STATUS <> 0"),
                                   chave);
        if (!r.rows.empty()) {
            base += valor(r.rows[0][0]);
            inss += valor(r.rows[0][1]);
            salFam += valor(r.rows[0][2]);
            baseEmpregador += valor(r.rows[0][3]);
        }
    }

    Currency incEmpresa, terceiros, ratAjustado;
    const auto e = con.execute(S("SELECT INCEMPRESA, TERCEIROS, ALQ_RATAJUST FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    if (!e.rows.empty()) {
        incEmpresa = valor(e.rows[0][0]);
        terceiros = valor(e.rows[0][1]);
        ratAjustado = valor(e.rows[0][2]);
    }

    // The harmful agents: each exposure occurrence's FGTS payroll base at its rate.
    Currency ratNocivo;
    const auto oc = con.execute(S("SELECT SUM(S.BASFGTS_FOL), O.ALQ_RAT FROM SEFIP S "
                                  "JOIN SEFIPTABOCO O ON O.CODIGO = S.CODOCO "
                                  "WHERE S.MESANO = ? AND S.EMPRESA = ? AND O.ALQ_RAT > 0 "
                                  "GROUP BY S.CODOCO, O.ALQ_RAT"),
                                chave);
    for (const auto &row : oc.rows)
        ratNocivo += valor(row[0]).percent(valor(row[1]));

    // The employer's part and the RAT on the employer's base (maternity pay out), the third
    // parties on the INSS base; the base compared with the SEFIP's is the INSS base.
    const BasesEmpregador empregador = BasesDasSomas(base, baseEmpregador);
    garanteLinhaComparacao(con, empresa, mesAno);
    con.execute(S("UPDATE SEFIP_CONF SET BASE_ZUZAZ = ?, INSS_ZUZAZ = ?, SF_ZUZAZ = ?, INSS_PATFOLHA = ?, "
                  "OUT_ZUZAZ = ?, RAT_ZUZAZ = ?, RATNOC_ZUZAZ = ? WHERE EMPRESA = ? AND MESANO = ?"),
                {moeda(base), moeda(inss), moeda(salFam), moeda(empregador.patronal.percent(incEmpresa)),
                 moeda(empregador.terceiros.percent(terceiros)), moeda(empregador.rat.percent(ratAjustado)),
                 moeda(ratNocivo),
                 empresa, mesAno});
    // The differences follow the new system values, so they never show a stale gap.
    QStringList difs;
    for (const ColunasComparacaoSEFIP &q : ColunasComparadasSEFIP())
        difs << QLatin1String(q.diferenca) + S(" = ") + QLatin1String(q.sistema) + S(" - ") + QLatin1String(q.sefip);
    con.execute(S("UPDATE SEFIP_CONF SET ") + difs.join(S(", ")) + S(" WHERE EMPRESA = ? AND MESANO = ?"),
                {empresa, mesAno});
    ComparacaoSEFIP c = LeComparacaoSEFIP(con, empresa, mesAno);
    t.commit();
    return c;
}

ComparacaoSEFIP SalvaComparacaoSEFIP(db::Connection &con, int empresa, const QString &mesAno,
                                     const std::array<Currency, QuantidadesComparadasSEFIP> &sefip)
{
    db::TransactionScope t(con);
    garanteLinhaComparacao(con, empresa, mesAno);
    const ComparacaoSEFIP atual = LeComparacaoSEFIP(con, empresa, mesAno);
    QStringList sets;
    std::vector<QVariant> params;
    for (int i = 0; i < QuantidadesComparadasSEFIP; ++i) {
        const ColunasComparacaoSEFIP &q = ColunasComparadasSEFIP()[i];
        sets << QLatin1String(q.sefip) + S(" = ?") << QLatin1String(q.diferenca) + S(" = ?");
        params.push_back(moeda(sefip[i]));
        params.push_back(moeda(atual.valores[i].sistema - sefip[i]));
    }
    params.push_back(empresa);
    params.push_back(mesAno);
    con.execute(S("UPDATE SEFIP_CONF SET ") + sets.join(S(", ")) + S(" WHERE EMPRESA = ? AND MESANO = ?"), params);
    ComparacaoSEFIP c = LeComparacaoSEFIP(con, empresa, mesAno);
    t.commit();
    return c;
}

// ---- FGTS guides per tax allocation unit ------------------------------------------

GuiaSEFIP GuiaDoGrupoSEFIP(const GrupoGuiaSEFIP &grupo)
{
    GuiaSEFIP g;
    g.lotacao = grupo.lotacao;
    g.inscricao = grupo.inscricao;
    g.trabalhadores = grupo.trabalhadores;
    g.inssFuncionario = grupo.inss;
    if (grupo.categoria.trimmed() == QLatin1String("07")) {
        g.baseFgts2 = grupo.baseFgts;
        g.fgts2 = grupo.baseFgts.percent(Currency::fromInt(2));
    } else {
        g.baseFgts8 = grupo.baseFgts;
        g.fgts8 = grupo.baseFgts.percent(Currency::fromInt(8));
    }
    return g;
}

std::vector<GrupoGuiaSEFIP> GruposGuiaSEFIP(db::Connection &con, int empresa, const QString &mesAno)
{
    // The registry only gives the unit and the category: an outer join, so no payroll
    // amount is lost; the unit's inscription comes from the company's units.
    const auto r = con.execute(
        S("SELECT F.ES1200_47, F.CODCAT, CAST(COUNT(G.MATFUN) AS INTEGER), SUM(G.BASFGTS), SUM(G.INSS), "
          "MAX(L.ES1020_10) FROM FOLGERAL G "
          "LEFT JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
          "LEFT JOIN TAB_LOTTRIB L ON L.CODIGO = F.ES1200_47 AND L.EMPRESA = G.EMPRESA "
          "WHERE G.MESANO = ? AND G.EMPRESA = ? "
          "GROUP BY F.ES1200_47, F.CODCAT ORDER BY 1, 2"),
        {mesAno, empresa});
    std::vector<GrupoGuiaSEFIP> grupos;
    grupos.reserve(r.rows.size());
    for (const auto &row : r.rows) {
        GrupoGuiaSEFIP g;
        if (!row[0].isNull())
            g.lotacao = row[0].toInt();
        g.categoria = texto(row[1]);
        g.trabalhadores = row[2].toInt();
        g.baseFgts = valor(row[3]);
        g.inss = valor(row[4]);
        g.inscricao = texto(row[5]);
        grupos.push_back(g);
    }
    return grupos;
}

std::vector<GuiaSEFIP> GeraGuiasSEFIP(db::Connection &con, int empresa, const QString &mesAno)
{
    db::TransactionScope t(con);
    std::vector<GuiaSEFIP> guias;
    for (const GrupoGuiaSEFIP &grupo : GruposGuiaSEFIP(con, empresa, mesAno)) {
        const GuiaSEFIP g = GuiaDoGrupoSEFIP(grupo);
        con.execute(S("INSERT INTO SEFIP_GUIAS (EMPRESA, MESANO, LOTTRIB, INSCRICAO, NRFUNC, BASE_FGTS8, FGTS_8, "
                      "BASE_FGTS2, FGTS_2, INSS_FUNC, OUT_ENT, PATRONAL_FUNC, RAT) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                    {empresa, mesAno, g.lotacao ? QVariant(*g.lotacao) : QVariant(), g.inscricao.left(30),
                     g.trabalhadores, moeda(g.baseFgts8), moeda(g.fgts8), moeda(g.baseFgts2),
                     moeda(g.fgts2), moeda(g.inssFuncionario)});
        guias.push_back(g);
    }
    t.commit();
    return guias;
}

// ---- Payment of the month's collection guide ---------------------------------------

QString CompetenciaLegivelSEFIP(const QString &mesAno)
{
    return mesAno.left(2) + S("/") + mesAno.mid(2);
}

std::optional<GuiaRecolhimentoSEFIP> LeGuiaRecolhimentoSEFIP(db::Connection &con, int empresa, const QString &mesAno)
{
    const auto r = con.execute(S("SELECT CODIGO, DATA_VENC, DATA_REC, BASE_INSSEMP, BASE_INSSFUN, BASE_FGTS8, "
                                 "BASE_FGTS2, PROLABORE, ALQ_EMPRESA, ALQ_OUT, ALQ_FAP, ALQ_RAT, NRFUNC "
                                 "FROM GUIASGPSFGTS WHERE EMPRESA = ? AND MESANO = ? ORDER BY CODIGO"),
                               {empresa, mesAno});
    if (r.rows.empty())
        return std::nullopt;
    const auto &row = r.rows[0];
    GuiaRecolhimentoSEFIP g;
    g.codigo = row[0].toInt();
    g.vencimento = row[1].toDate();
    g.recolhimento = row[2].toDate();
    g.baseInssEmpresa = valor(row[3]);
    g.baseInssFuncionario = valor(row[4]);
    g.baseFgts8 = valor(row[5]);
    g.baseFgts2 = valor(row[6]);
    g.prolabore = valor(row[7]);
    g.aliquotaEmpresa = valor(row[8]);
    g.aliquotaOutras = valor(row[9]);
    g.aliquotaFap = valor(row[10]);
    g.aliquotaRat = valor(row[11]);
    g.trabalhadores = row[12].toInt();
    return g;
}

PagamentoGuiaSEFIP PagaGuiaSEFIP(db::Connection &con, int empresa, const QString &mesAno, const QDate &recolhimento)
{
    prompter().showMessage(S("Atenção após confirmar pagamento da Guia, não poderá fazer Nenhuma alteração na folha "
                             "deste mês."));
    if (!prompter().confirm(S("Confirma Pagamento da Guia e Travamento dos Calculos da Zuzaz"), S(" SEFIP")))
        return PagamentoGuiaSEFIP::Desistiu;
    if (!recolhimento.isValid()) {
        prompter().showMessage(S("Informe a data de recolhimento"));
        return PagamentoGuiaSEFIP::SemData;
    }
    db::TransactionScope t(con);
    const auto guia = con.execute(S("UPDATE GUIASGPSFGTS SET DATA_REC = ? WHERE EMPRESA = ? AND MESANO = ?"),
                                  {recolhimento, empresa, mesAno});
    if (guia.rowsAffected == 0) {
        prompter().showMessage(S("Não há guia de recolhimento da competência ") + CompetenciaLegivelSEFIP(mesAno) +
                                   S(" para esta empresa: inclua a guia na tela Salário de Contribuição."),
                               Prompter::Icon::Warning);
        return PagamentoGuiaSEFIP::SemGuia;
    }
    con.execute(S("UPDATE SEFIP SET STATUS = 'L' WHERE MESANO = ? AND EMPRESA = ?"), {mesAno, empresa});
    t.commit();
    return PagamentoGuiaSEFIP::Pago;
}

} // namespace zuzaz
