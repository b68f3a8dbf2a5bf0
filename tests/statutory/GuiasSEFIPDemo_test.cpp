// The demo client's December carried to its SEFIP checks: the payroll calculated and
// released, the SEFIP rows built, then the conference, the comparison and the FGTS
// guides per tax allocation unit, with the screen kept as PNG to be looked at.
#include "data/ModuloDadosFixture.h"
#include "payroll/ConferenciaCalculo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "reports/ResumoGeral.h"
#include "reports/ResumosCalculados.h"
#include "reports/ResumosSetorLote.h"
#include "statutory/SalarioContribuicao.h"
#include "statutory/ConferenciaGuiasSEFIP.h"
#include "statutory/TabelaSEFIP.h"
#include "statutory/ValoresLidos.h"
#include "statutory/screens/Sefip.h"
#include "statutory/screens/SefipConferencia.h"
#include "support/DezembroDemo.h"

#include <QDir>
#include <QTabWidget>
#include <functional>

using namespace zuzaz;

namespace {

class GuiasSEFIPDemo : public test::ModuloDados {
protected:
    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(con(), QStringLiteral("demo"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        test::preparaDezembroDemo(*dados);
        ASSERT_NO_FATAL_FAILURE(test::calculaELiberaDezembroDemo(*dados, *calc, prompter));
        prompter->clear();
        ParametrosSEFIP p;
        p.empresa = 1;
        p.mes = 12;
        p.ano = 2026;
        p.tabelaSalarios = 1;
        prompter->answerConfirm(false);  // workers with missing documents, if any: go on
        const auto c = ConstroiSEFIP(con(), p);
        ASSERT_EQ(c.resultado, ConstrucaoSEFIP::Resultado::Construida) << prompter->messages().join('|').toStdString();
    }

    db::Connection &con() { return dados->TOLV.connection(); }

    std::unique_ptr<TFuncCalc_DM> calc;
    const QString dez = QStringLiteral("122026");
};

TEST_F(GuiasSEFIPDemo, GuidesPerUnitAndCategoryCarryTheMonthsFgtsBases)
{
    const auto guias = GeraGuiasSEFIP(con(), 1, dez);
    ASSERT_GE(guias.size(), 2u);

    // Each guide carries its group's payroll FGTS base, at 8 % or 2 % by category.
    const auto folha = con().execute(
        QStringLiteral("SELECT F.ES1200_47, F.CODCAT, COUNT(*), SUM(G.BASFGTS) FROM FOLGERAL G "
                       "JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
                       "WHERE G.MESANO = ? AND G.EMPRESA = 1 GROUP BY 1, 2 ORDER BY 1, 2"),
        {dez});
    ASSERT_EQ(folha.rows.size(), guias.size());
    Currency totalGuias;
    for (std::size_t i = 0; i < guias.size(); ++i) {
        const GuiaSEFIP &g = guias[i];
        SCOPED_TRACE(folha.rows[i][0].toString().toStdString() + "/" + folha.rows[i][1].toString().toStdString());
        EXPECT_EQ(g.trabalhadores, folha.rows[i][2].toInt());
        EXPECT_EQ(g.baseFgts8 + g.baseFgts2, lido::valor(folha.rows[i][3]));
        EXPECT_EQ(g.fgts8, g.baseFgts8.percent(Currency::fromInt(8)));
        EXPECT_EQ(g.fgts2, g.baseFgts2.percent(Currency::fromInt(2)));
        totalGuias += g.baseFgts8 + g.baseFgts2;
    }
    // A demo unit gives its inscription; the December newcomers have no unit yet and
    // make a guide of their own, without one.
    for (const GuiaSEFIP &g : guias)
        EXPECT_EQ(g.inscricao.isEmpty(), !g.lotacao.has_value());
    EXPECT_TRUE(std::any_of(guias.begin(), guias.end(), [](const GuiaSEFIP &g) { return g.lotacao == 2; }));

    // The month's guides together hold the SEFIP rows' FGTS payroll base.
    const Currency sefip = lido::valor(
        con().execute(QStringLiteral("SELECT SUM(BASFGTS_FOL) FROM SEFIP WHERE MESANO = ? AND EMPRESA = 1"), {dez})
            .rows[0][0]);
    EXPECT_EQ(totalGuias, sefip);
}

TEST_F(GuiasSEFIPDemo, ScreenOnTheDemoDecember)
{
    sessao().CodUsuario = 1;
    TFR_Sefip tela(&con());
    tela.resize(1366, 768);
    tela.show();
    tela.TabConferencia->BitBtn7Click();
    EXPECT_GT(tela.TabConferencia->Conf_CDS->recordCount(), 1);
    tela.TabComparacao->CalcSefClick();
    tela.TabGuias->GerGuiaClick();
    EXPECT_GT(tela.TabGuias->Guias_CDS->recordCount(), 0);
    if (const QString dir = qEnvironmentVariable("ZUZAZ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        for (const auto &[aba, nome] : {std::pair<QWidget *, const char *>{tela.TabConferencia, "demo_sefip_conferencia.png"},
                                        {tela.TabComparacao, "demo_sefip_comparacao.png"},
                                        {tela.TabGuias, "demo_sefip_guias.png"}}) {
            tela.PageControl1->setCurrentWidget(aba);
            tela.grab().save(QDir(dir).filePath(QString::fromLatin1(nome)));
        }
    }
}

// The demo's December holds maternity pay (4.867,77, sector 002001001): every caller of the
// employer's base leaves it out. Figures worked by hand from the month's INSS base 66.708,22
// (no termination in the month): the employer's base 61.840,45, sector 002001001's 10.234,49
// (15.102,26 with the maternity pay); the company's rates 20 %, RAT 1 % x FAP 1 (the guide's
// 21 %), adjusted RAT 1 %, third parties 0 %.
TEST_F(GuiasSEFIPDemo, EveryCallerOfTheEmployerBaseLeavesTheDecemberMaternityPayOut)
{
    const auto soma = [&](const char *sql) {
        return lido::valor(con().execute(QString::fromLatin1(sql), {dez}).rows.at(0).at(0));
    };
    const auto setor = [&](const char *coluna) {
        ClientDataSet cds;
        relat::abreBasesSetor(cds, con(), dez, 1, QStringLiteral("002001001"));
        return cds.fieldByName(QString::fromLatin1(coluna)).asCurrency();
    };
    const auto encargos = [&] {
        for (const EncargoSetor &e : EncargosPorSetor(con(), 1, dez))
            if (e.codSet == QLatin1String("002001001"))
                return e;
        return EncargoSetor{};
    };
    const auto gps = [&] { return CalculaTotaisGps(con(), 1, dez, TaxasDaEmpresa(con(), 1), Currency()); };
    using Q = QuantidadeComparadaSEFIP;
    struct Caso {
        const char *caminho;
        std::function<Currency()> valor;
        const char *esperado;
    } casos[] = {
        {"maternity pay of the month", [&] { return soma("SELECT SUM(SALMAT) FROM FOLGERAL WHERE MESANO = ? AND EMPRESA = 1"); },
         "4867.77"},
        {"INSS base", [&] { return soma("SELECT SUM(BASINSS) FROM FOLGERAL WHERE MESANO = ? AND EMPRESA = 1"); },
         "66708.22"},
        {"stored employer's base", [&] { return soma("SELECT SUM(BASEMP) FROM FOLGERAL WHERE MESANO = ? AND EMPRESA = 1"); },
         "61840.45"},
        {"guide: employer's base", [&] { return AbreGuiaDoMes(con(), 1, dez).baseInssEmpresa; }, "61840.45"},
        {"guide: employer's contribution, 21 %", [&] { return AbreGuiaDoMes(con(), 1, dez).inssEmpresa; }, "12986.4945"},
        {"SEFIP conference: employer's INSS", [&] { return CalculaComparacaoSEFIP(con(), 1, dez)[Q::InssPatronal].sistema; },
         "12368.09"},
        {"SEFIP conference: RAT", [&] { return CalculaComparacaoSEFIP(con(), 1, dez)[Q::Rat].sistema; }, "618.4045"},
        {"GPS: employer's INSS", [&] { return gps().gr01; }, "12368.09"},
        {"GPS: adjusted RAT", [&] { return gps().gr04; }, "618.40"},
        {"sector summary with bases: B. INSS EMP", [&] { return setor("BEMP"); }, "10234.49"},
        {"sector summary with bases: B. INSS", [&] { return setor("BINSS"); }, "15102.26"},
        {"charges by sector: employer's INSS", [&] { return encargos().emp; }, "2046.90"},
        {"charges by sector: RAT", [&] { return encargos().rat; }, "102.34"},
        {"SEFIP rows: the workers' INSS base keeps the maternity pay",
         [&] { return soma("SELECT SUM(BASINSS_FOL) FROM SEFIP WHERE MESANO = ? AND EMPRESA = 1"); }, "66708.22"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caminho);
        EXPECT_EQ(c.valor().toPlainText(4), Currency::parse(QString::fromLatin1(c.esperado))->toPlainText(4));
    }
    // the calculation conference over the month's headers before their release
    con().execute(QStringLiteral("UPDATE FOLMES SET STATUS = 1 WHERE MESANO = ? AND EMPRESA = 1"), {dez});
    const TotaisPrevia previa = TotaisDaPrevia(con(), 1, dez);
    EXPECT_EQ(previa.baseEmpresa.toPlainText(2), QStringLiteral("61840.45"));
    EXPECT_EQ(previa.baseInss.toPlainText(2), QStringLiteral("66708.22"));
}

} // namespace
