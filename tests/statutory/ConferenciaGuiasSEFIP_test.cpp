#include "SefipFixture.h"

#include "statutory/ConferenciaGuiasSEFIP.h"
#include "statutory/ValoresLidos.h"

#include "platform/office/Spreadsheet.h"

#include <QDir>
#include <QTemporaryDir>

using namespace zuzaz;

namespace {

Currency R(const char *v)
{
    return *Currency::parse(QString::fromLatin1(v));
}

// ---- Conference list (in memory) ----------------------------------------------------

LinhaConferenciaSEFIP trabalhador(int codigo, const QString &nome, const char *mov = "XX", const char *recolhe = "Sim")
{
    LinhaConferenciaSEFIP l;
    l.codigo = codigo;
    l.nome = nome;
    l.movimento = QString::fromLatin1(mov);
    l.recolhe = QString::fromUtf8(recolhe);
    l.basFgts = Currency::fromInt(1000);
    l.basInss = Currency::fromInt(1100);
    l.fgts = Currency::fromInt(80);
    l.inss = Currency::fromInt(90);
    l.decimo = Currency::fromInt(10);
    l.inssDec = Currency::fromInt(1);
    return l;
}

std::vector<LinhaConferenciaSEFIP> trabalhadores(int n)
{
    std::vector<LinhaConferenciaSEFIP> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(trabalhador(i, QStringLiteral("NOME %1").arg(i, 2, 10, QLatin1Char('0'))));
    return v;
}

TEST(ListaConferenciaSEFIP, PagesOfEightEachCloseWithTheirSubtotal)
{
    struct Caso {
        int trabalhadores;
        std::vector<int> porPagina;  // workers of each page, in order
    };
    for (const Caso &c : {Caso{0, {}}, Caso{1, {1}}, Caso{8, {8}}, Caso{16, {8, 8}}, Caso{17, {8, 8, 1}}}) {
        SCOPED_TRACE(c.trabalhadores);
        const auto lista = MontaListaConferenciaSEFIP(trabalhadores(c.trabalhadores));
        ASSERT_EQ(lista.size(), std::size_t(c.trabalhadores) + c.porPagina.size());
        std::size_t i = 0;
        for (std::size_t p = 0; p < c.porPagina.size(); ++p) {
            for (int k = 0; k < c.porPagina[p]; ++k, ++i)
                EXPECT_FALSE(lista[i].subtotal()) << i;
            const LinhaListaConferenciaSEFIP &t = lista[i++];
            ASSERT_TRUE(t.subtotal());
            EXPECT_EQ(t.nome, QStringLiteral(" Pagina - ") + QStringLiteral("%1").arg(p + 1, 3, 10, QLatin1Char('0')));
            const int n = c.porPagina[p];
            EXPECT_EQ(t.bfgts, Currency::fromInt(1000 * n));
            EXPECT_EQ(t.binss, Currency::fromInt(1100 * n));
            EXPECT_EQ(t.fgts, Currency::fromInt(80 * n));
            EXPECT_EQ(t.inss, Currency::fromInt(90 * n));
            EXPECT_EQ(t.decimo, Currency::fromInt(10 * n));
            EXPECT_EQ(t.inssDec, Currency::fromInt(n));
        }
        EXPECT_EQ(SubtotaisConferenciaSEFIP(lista).size(), c.porPagina.size());
    }
}

TEST(ListaConferenciaSEFIP, OnlyCollectedWorkersInOrderOfMovementThenName)
{
    const auto lista = MontaListaConferenciaSEFIP({trabalhador(1, QStringLiteral("ZECA")),
                                                    trabalhador(2, QStringLiteral("ANA"), "XX", "Não"),
                                                    trabalhador(3, QStringLiteral("BIA"), "J"),
                                                    trabalhador(4, QStringLiteral("CAIO"))});
    ASSERT_EQ(lista.size(), 4u);
    EXPECT_EQ(lista[0].matfun, 3);  // "J" before "XX"
    EXPECT_EQ(lista[1].matfun, 4);
    EXPECT_EQ(lista[2].matfun, 1);
    EXPECT_EQ(lista[3].matfun, SubtotalConferenciaSEFIP);
    EXPECT_EQ(lista[3].bfgts, Currency::fromInt(3000));
    // A worker's line carries his FGTS base, contribution and 13th salary; the
    // contribution base and the FGTS to collect are only on the subtotal lines.
    EXPECT_EQ(lista[0].bfgts, Currency::fromInt(1000));
    EXPECT_EQ(lista[0].inss, Currency::fromInt(90));
    EXPECT_TRUE(lista[0].binss.isZero());
    EXPECT_TRUE(lista[0].fgts.isZero());
}

TEST(ListaConferenciaSEFIP, SpreadsheetHasTheHeadersAndOneRowPerLine)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("conferencia.xlsx"));
    const auto lista = MontaListaConferenciaSEFIP(trabalhadores(9));
    QString erro;
    ASSERT_TRUE(SalvaPlanilhaConferenciaSEFIP(lista, caminho, &erro)) << erro.toStdString();
    const auto lido = office::readFirstSheet(caminho);
    ASSERT_TRUE(lido.ok) << lido.error.toStdString();
    const auto grade = office::toImportGrid(lido.sheet);
    ASSERT_EQ(grade.size(), 1 + 1 + 11);  // column numbers, headers, 9 workers and 2 subtotals
    EXPECT_EQ(grade[1], (QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("BASE FGTS"),
                                     QStringLiteral("DÉCIMO"), QStringLiteral("I N S S"), QStringLiteral("INSS DÉC"),
                                     QStringLiteral("TOT INSS")}));
    EXPECT_EQ(grade[2], (QStringList{QStringLiteral("1"), QStringLiteral("NOME 01"), QStringLiteral("1000"),
                                     QStringLiteral("10"), QStringLiteral("90"), QStringLiteral("1"),
                                     QStringLiteral("91")}));
    EXPECT_EQ(grade[10][0], QStringLiteral("99999"));
    EXPECT_EQ(grade[10][1], QStringLiteral(" Pagina - 001"));
    EXPECT_EQ(grade[10][6], QStringLiteral("728"));  // 8 x (90 + 1)
}

// ---- On the database ------------------------------------------------------------------

class ConferenciaGuiasSEFIP : public test::SefipFixture {
protected:
    // A SEFIP row as the build leaves it.
    void linhaSefip(int codigo, const char *pis, const char *nome, const char *recolhe, const char *basFgtsFol,
                    const char *basInssFol, const char *inssFol, const char *decimo = "0", const char *inssDec = "0",
                    const char *codoco = "", int empresa = Empresa, const char *mesAno = "112026")
    {
        db.connection().execute(
            QStringLiteral("INSERT INTO SEFIP (MESANO, EMPRESA, CODIGO, STATUS, NUMPIS, NOME, CODSET, REC_FGTS, "
                           "BASFGTS_FOL, BASINSS_FOL, INSS_FOL, DECIMO_FOL, INSSDEC_FOL, CODOCO, CODMOV, CODCAT) "
                           "VALUES (?, ?, ?, 'P', ?, ?, '001001001', ?, ?, ?, ?, ?, ?, ?, 'XX', '01')"),
            {QString::fromLatin1(mesAno), empresa, codigo, QString::fromLatin1(pis), QString::fromUtf8(nome),
             QString::fromUtf8(recolhe), moeda(basFgtsFol), moeda(basInssFol), moeda(inssFol), moeda(decimo),
             moeda(inssDec), QString::fromLatin1(codoco)});
    }

    void lotacao(int codigo, const char *descricao, const char *inscricao, int empresa = Empresa)
    {
        db.connection().execute(QStringLiteral("INSERT INTO TAB_LOTTRIB (CODIGO, EMPRESA, DESCRICAO, ES1020_10) "
                                               "VALUES (?, ?, ?, ?)"),
                                {codigo, empresa, QString::fromUtf8(descricao), QString::fromLatin1(inscricao)});
    }

    void naLotacao(int matfun, const QVariant &lotacao)
    {
        db.connection().execute(QStringLiteral("UPDATE FUNCIONARIOS SET ES1200_47 = ? WHERE CODIGO = ? AND EMP = 1"),
                                {lotacao, matfun});
    }

    QString status(const char *mesAno, int empresa = Empresa)
    {
        const auto r = db.connection().execute(
            QStringLiteral("SELECT LIST(DISTINCT STATUS) FROM SEFIP WHERE MESANO = ? AND EMPRESA = ?"),
            {QString::fromLatin1(mesAno), empresa});
        return r.rows[0][0].toString();
    }

    const QString nov = QStringLiteral("112026");
};

TEST_F(ConferenciaGuiasSEFIP, ConferenceReadsTheCompanysCollectedRowsOfTheMonth)
{
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    funcionario(2, "BRUNO", "11952876340", "01", "2020-05-04");
    exec("UPDATE FUNCIONARIOS SET PERFGTS = 8");
    linhaSefip(1, "12073456180", "ANA", "Sim", "1000", "1100", "90", "500", "40");
    linhaSefip(2, "11952876340", "BRUNO", "Não", "2000", "2000", "160");
    linhaSefip(1, "12073456180", "ANA", "Sim", "7777", "7777", "777", "0", "0", "", 2);
    linhaSefip(1, "12073456180", "ANA", "Sim", "8888", "8888", "888", "0", "0", "", Empresa, "102026");

    const auto lista = ListaConferenciaSEFIP(db.connection(), Empresa, nov);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].matfun, 1);
    EXPECT_EQ(lista[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(lista[0].decimo, R("500"));
    EXPECT_EQ(lista[0].inssDec, R("40"));
    EXPECT_EQ(lista[1].bfgts, R("1000"));
    EXPECT_EQ(lista[1].binss, R("1100"));
    EXPECT_EQ(lista[1].fgts, R("80"));
}

TEST_F(ConferenciaGuiasSEFIP, ComparisonFlagsWhereTheSefipProgramDiffersFromThePayroll)
{
    exec("UPDATE EMPRESA SET INCEMPRESA = 20, TERCEIROS = 5.8, ALQ_RATAJUST = 1.5 WHERE CODIGO = 1");
    exec("UPDATE EMPRESA SET INCEMPRESA = 22, TERCEIROS = 1, ALQ_RATAJUST = 3 WHERE CODIGO = 2");
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    funcionario(2, "BRUNO", "11952876340", "01", "2020-05-04");
    funcionario(3, "CARLA", "10845670023", "01", "2020-05-04");
    folha(1, "112026", "3000", "3000", "270", "50");
    folha(2, "112026", "2000", "2000", "160");
    // A released termination adds its base, contribution (13th salary's included)
    // and allowance; an open one does not.
    rescisao(3, "112026", "2026-11-10", 2, 1, 0, "1000", "1000", "80", "20", "0", "10");
    rescisao(2, "112026", "2026-11-28", 2, 0, 0, "9000", "9000", "900", "0", "0", "0");
    exec("UPDATE RESCISOES SET BASEMP = BASINSS");
    // Another company's payroll of the month.
    exec("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS, INSS, SALFAM) VALUES (1, 2, '112026', 5000, 500, 9)");
    // ANA is exposed to a harmful agent with 12 % and BRUNO to one with 6 %.
    linhaSefip(1, "12073456180", "ANA", "Sim", "3000", "3000", "270", "0", "0", "02");
    linhaSefip(2, "11952876340", "BRUNO", "Sim", "2000", "2000", "160", "0", "0", "04");
    linhaSefip(3, "10845670023", "CARLA", "Sim", "1000", "1000", "100", "0", "0", "01");

    using Q = QuantidadeComparadaSEFIP;
    ComparacaoSEFIP c = CalculaComparacaoSEFIP(db.connection(), Empresa, nov);
    ASSERT_TRUE(c.existe);
    EXPECT_EQ(c[Q::Base].sistema, R("6000"));
    EXPECT_EQ(c[Q::Inss].sistema, R("530"));
    EXPECT_EQ(c[Q::SalarioFamilia].sistema, R("60"));
    EXPECT_EQ(c[Q::InssPatronal].sistema, R("1200"));
    EXPECT_EQ(c[Q::OutrasEntidades].sistema, R("348"));
    EXPECT_EQ(c[Q::Rat].sistema, R("90"));
    EXPECT_EQ(c[Q::RatNocivo].sistema, R("480"));  // 3000 x 12 % + 2000 x 6 %

    // The clerk types what the SEFIP program shows; only the employer
    // contribution differs.
    std::array<Currency, QuantidadesComparadasSEFIP> sefip{R("6000"), R("530"), R("1180.50"), R("348"),
                                                          R("90"),   R("480"), R("60")};
    c = SalvaComparacaoSEFIP(db.connection(), Empresa, nov, sefip);
    EXPECT_TRUE(c.diverge());
    for (int i = 0; i < QuantidadesComparadasSEFIP; ++i) {
        SCOPED_TRACE(ColunasComparadasSEFIP()[i].titulo);
        EXPECT_EQ(c.valores[i].sefip, sefip[i]);
        EXPECT_EQ(c.valores[i].diverge(), i == int(Q::InssPatronal));
    }
    EXPECT_EQ(c[Q::InssPatronal].diferenca, R("19.50"));

    // A new "Calcular" keeps what was typed; the differences follow the new values.
    c = CalculaComparacaoSEFIP(db.connection(), Empresa, nov);
    EXPECT_EQ(c[Q::InssPatronal].sefip, R("1180.50"));
    EXPECT_EQ(c[Q::InssPatronal].diferenca, R("19.50"));
    exec("UPDATE EMPRESA SET INCEMPRESA = 19.675 WHERE CODIGO = 1");
    c = CalculaComparacaoSEFIP(db.connection(), Empresa, nov);
    EXPECT_EQ(c[Q::InssPatronal].sistema, R("1180.50"));
    EXPECT_TRUE(c[Q::InssPatronal].diferenca.isZero());
    EXPECT_FALSE(c.diverge());
    // The other company's competence is apart.
    EXPECT_FALSE(LeComparacaoSEFIP(db.connection(), 2, nov).existe);
    EXPECT_EQ(CalculaComparacaoSEFIP(db.connection(), 2, nov)[Q::Base].sistema, R("5000"));
    EXPECT_EQ(LeComparacaoSEFIP(db.connection(), Empresa, nov)[Q::Base].sistema, R("6000"));

    // 1000,00 of ANA's base is maternity pay: the employer's 20 % and the RAT leave it
    // out (STF RE 576.967, Tema 72), 20 % and 1,5 % of 5000,00; the third parties keep
    // 5,8 % of 6000,00; the base compared stays the employees'.
    exec("UPDATE EMPRESA SET INCEMPRESA = 20 WHERE CODIGO = 1");
    exec("UPDATE FOLGERAL SET SALMAT = 1000 WHERE MATFUN = 1 AND EMPRESA = 1 AND MESANO = '112026'");
    c = CalculaComparacaoSEFIP(db.connection(), Empresa, nov);
    EXPECT_EQ(c[Q::Base].sistema, R("6000"));
    EXPECT_EQ(c[Q::InssPatronal].sistema, R("1000"));
    EXPECT_EQ(c[Q::Rat].sistema, R("75"));
    EXPECT_EQ(c[Q::OutrasEntidades].sistema, R("348"));
}

TEST_F(ConferenciaGuiasSEFIP, GuideTotalsPerUnitAndCategoryEqualTheSefipBases)
{
    lotacao(10, "SEDE", "13927581000153");
    lotacao(20, "ESCOLAS", "13927581000234");
    lotacao(30, "DE OUTRA EMPRESA", "99999999000199", 2);
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    funcionario(2, "BRUNO", "11952876340", "01", "2020-05-04");
    funcionario(3, "CARLA", "10845670023", "07", "2021-03-01");
    funcionario(4, "DAVI", "12345678919", "01", "2021-03-01");
    funcionario(5, "EVA", "17033259504", "01", "2021-03-01");
    naLotacao(1, 10);
    naLotacao(2, 10);
    naLotacao(3, 10);
    naLotacao(4, 20);
    naLotacao(5, 30);  // a unit that is not the company's: no inscription
    folha(1, "112026", "3000.10", "3000.10", "270");
    folha(2, "112026", "2000.25", "2000.25", "160");
    folha(3, "112026", "1200", "1200", "96");
    folha(4, "112026", "1500", "1500", "112.50");
    folha(5, "112026", "1000", "1000", "75");
    ASSERT_EQ(ConstroiSEFIP(db.connection(), parametros(11, 2026)).resultado, ConstrucaoSEFIP::Resultado::Construida);

    const auto guias = GeraGuiasSEFIP(db.connection(), Empresa, nov);
    ASSERT_EQ(guias.size(), 4u);

    // The SEFIP rows' FGTS bases by the same unit and category.
    const auto sefip = db.connection().execute(
        QStringLiteral("SELECT F.ES1200_47, S.CODCAT, COUNT(*), SUM(S.BASFGTS_FOL), SUM(S.INSS_FOL) FROM SEFIP S "
                       "JOIN FUNCIONARIOS F ON F.CODIGO = S.CODIGO AND F.EMP = S.EMPRESA "
                       "WHERE S.MESANO = ? AND S.EMPRESA = 1 GROUP BY 1, 2 ORDER BY 1, 2"),
        {nov});
    const auto gravadas = db.connection().execute(
        QStringLiteral("SELECT LOTTRIB, INSCRICAO, NRFUNC, BASE_FGTS8, FGTS_8, BASE_FGTS2, FGTS_2, INSS_FUNC, "
                       "OUT_ENT, PATRONAL_FUNC, RAT FROM SEFIP_GUIAS WHERE MESANO = ? AND EMPRESA = 1 "
                       "ORDER BY LOTTRIB, BASE_FGTS2"),
        {nov});
    ASSERT_EQ(sefip.rows.size(), gravadas.rows.size());
    for (std::size_t i = 0; i < sefip.rows.size(); ++i) {
        const auto &s = sefip.rows[i];
        const auto &g = gravadas.rows[i];
        SCOPED_TRACE((s[0].toString() + QLatin1Char('/') + s[1].toString()).toStdString());
        EXPECT_EQ(g[0].toInt(), s[0].toInt());
        EXPECT_EQ(g[2].toInt(), s[2].toInt());
        const bool doisPorCento = s[1].toString().trimmed() == QLatin1String("07");
        const Currency base = lido::valor(s[3]);
        EXPECT_EQ(lido::valor(g[doisPorCento ? 5 : 3]), base);
        EXPECT_TRUE(lido::valor(g[doisPorCento ? 3 : 5]).isZero());
        EXPECT_EQ(lido::valor(g[doisPorCento ? 6 : 4]), base.percent(Currency::fromInt(doisPorCento ? 2 : 8)));
        EXPECT_TRUE(lido::valor(g[doisPorCento ? 4 : 6]).isZero());
        EXPECT_EQ(lido::valor(g[7]), lido::valor(s[4]));
        for (int z : {8, 9, 10})
            EXPECT_TRUE(lido::valor(g[z]).isZero());
    }
    EXPECT_EQ(gravadas.rows[0][1].toString(), QStringLiteral("13927581000153"));
    EXPECT_EQ(lido::valor(gravadas.rows[0][3]), R("5000.35"));
    EXPECT_EQ(lido::valor(gravadas.rows[0][4]), R("400.028"));
    EXPECT_EQ(lido::valor(gravadas.rows[1][6]), R("24"));  // CARLA, category 07
    EXPECT_EQ(gravadas.rows[2][1].toString(), QStringLiteral("13927581000234"));
    EXPECT_EQ(gravadas.rows[3][1].toString(), QString());

    // "Gerar" again adds the rows a second time.
    GeraGuiasSEFIP(db.connection(), Empresa, nov);
    EXPECT_EQ(db.connection()
                  .execute(QStringLiteral("SELECT COUNT(*) FROM SEFIP_GUIAS WHERE MESANO = ? AND EMPRESA = 1"), {nov})
                  .rows[0][0]
                  .toInt(),
              8);
}

TEST_F(ConferenciaGuiasSEFIP, GroupsWithoutUnitOrRegistryKeepTheirAmounts)
{
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    folha(1, "112026", "1000", "1000", "75");
    folha(9, "112026", "500", "500", "40");  // no registry row
    const auto grupos = GruposGuiaSEFIP(db.connection(), Empresa, nov);
    Currency total;
    for (const auto &g : grupos) {
        EXPECT_FALSE(g.lotacao.has_value());
        total += g.baseFgts;
    }
    EXPECT_EQ(total, R("1500"));
}

TEST_F(ConferenciaGuiasSEFIP, PayingTheGuideReleasesTheCompetenceOrNothing)
{
    linhaSefip(1, "12073456180", "ANA", "Sim", "1000", "1000", "75");
    linhaSefip(1, "12073456180", "ANA", "Sim", "1000", "1000", "75", "0", "0", "", 2);
    const QDate pago(2026, 12, 18);

    struct Caso {
        const char *nome;
        bool confirma;
        QDate data;
        bool comGuia;
        PagamentoGuiaSEFIP esperado;
        const char *ultimaMensagem;
    };
    const Caso casos[] = {
        {"declined", false, pago, true, PagamentoGuiaSEFIP::Desistiu, nullptr},
        {"no date", true, QDate(), true, PagamentoGuiaSEFIP::SemData, "Informe a data de recolhimento"},
        {"no guide", true, pago, false, PagamentoGuiaSEFIP::SemGuia,
         "Não há guia de recolhimento da competência 11/2026 para esta empresa: inclua a guia na tela Salário de "
         "Contribuição."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM GUIASGPSFGTS");
        if (c.comGuia)
            exec("INSERT INTO GUIASGPSFGTS (MESANO, EMPRESA, DATA_VENC) VALUES ('112026', 1, '2026-12-20')");
        prompts->clear();
        prompts->answerConfirm(c.confirma);
        EXPECT_EQ(PagaGuiaSEFIP(db.connection(), Empresa, nov, c.data), c.esperado);
        EXPECT_EQ(prompts->messages().first(),
                  QStringLiteral("Atenção após confirmar pagamento da Guia, não poderá fazer Nenhuma alteração na "
                                 "folha deste mês."));
        EXPECT_EQ(prompts->questions(),
                  QStringList{QStringLiteral("Confirma Pagamento da Guia e Travamento dos Calculos da Zuzaz")});
        if (c.ultimaMensagem)
            EXPECT_EQ(prompts->messages().last(), QString::fromUtf8(c.ultimaMensagem));
        EXPECT_EQ(status("112026"), QStringLiteral("P"));
    }

    // Another company's guide of the month does not count.
    exec("INSERT INTO GUIASGPSFGTS (MESANO, EMPRESA) VALUES ('112026', 2)");
    prompts->clear();
    prompts->answerConfirm(true);
    EXPECT_EQ(PagaGuiaSEFIP(db.connection(), Empresa, nov, pago), PagamentoGuiaSEFIP::SemGuia);

    exec("INSERT INTO GUIASGPSFGTS (MESANO, EMPRESA, DATA_VENC) VALUES ('112026', 1, '2026-12-20')");
    prompts->clear();
    prompts->answerConfirm(true);
    EXPECT_EQ(PagaGuiaSEFIP(db.connection(), Empresa, nov, pago), PagamentoGuiaSEFIP::Pago);
    EXPECT_EQ(status("112026"), QStringLiteral("L"));
    EXPECT_EQ(status("112026", 2), QStringLiteral("P"));
    const auto g = LeGuiaRecolhimentoSEFIP(db.connection(), Empresa, nov);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->recolhimento, pago);
    EXPECT_EQ(g->vencimento, QDate(2026, 12, 20));
    EXPECT_FALSE(LeGuiaRecolhimentoSEFIP(db.connection(), 2, nov)->recolhimento.isValid());
}

} // namespace
