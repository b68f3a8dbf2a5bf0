// The computed summaries of the report centre: each summary's rows and totals against the
// rows they cover.
#include "platform/report/Report.h"
#include "reports/ResumosCalculados.h"
#include "reports/screens/PrintResumosCalculados.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency R(const char *v) { return *Currency::parse(QString::fromLatin1(v)); }

Currency soma(const std::vector<ItemPago> &itens, bool rem)
{
    Currency t;
    for (const auto &i : itens)
        t += rem ? i.rem : i.des;
    return t;
}

} // namespace

TEST(ResumosCalculados, BatchSummaryAddsEachCodeOnceAndItsTotalsEqualTheItems)
{
    const std::vector<ItemPago> itens = {{"101", R("1500.10"), {}}, {"601", {}, R("120.00")},
                                         {"101", R("2300.25"), {}}, {"510", {}, R("15.33")},
                                         {"601", {}, R("0.01")},     {"001", R("10.00"), {}}};
    const QHash<QString, QString> desc = {{"101", "SALARIO"}, {"601", "INSS"}, {"510", "SINDICATO"}};
    const auto r = ResumoPorLote(itens, desc);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].cod, "001");
    EXPECT_EQ(r[0].descricao, "");   // a code missing from the catalogue keeps its values
    EXPECT_EQ(r[1].cod, "101");
    EXPECT_EQ(r[1].valRem, R("3800.35"));
    EXPECT_EQ(r[3].cod, "601");
    EXPECT_EQ(r[3].valDes, R("120.01"));
    Currency rem, des;
    for (const auto &l : r)
        rem += l.valRem, des += l.valDes;
    EXPECT_EQ(rem, soma(itens, true));
    EXPECT_EQ(des, soma(itens, false));
    EXPECT_TRUE(ResumoPorLote({}, desc).empty());
}

TEST(ResumosCalculados, AnnualItemSummaryAddsPayrollAndTerminationsPerMonthAndTotalsTheYear)
{
    const std::vector<ValorAnualItem> v = {
        {"012026", "101", "SALARIO", R("1000.00")}, {"012026", "101", "SALARIO", R("250.50")},   // payroll + termination
        {"022026", "101", "SALARIO", R("1000.00")}, {"132026", "101", "SALARIO", R("800.00")},   // 2nd instalment
        {"142026", "101", "SALARIO", R("400.00")},                                                // 1st: not shown
        {"012026", "601", "INSS", R("90.00")},      {"022026", "500", "LIMITE", R("1.00")},
        {"022026", "501", "PENSAO", R("2.00")}};
    const QMap<QString, Currency> liq = {{"012026", R("1160.50")}, {"022026", R("997.00")}, {"142026", R("400.00")},
                                         {"992026", R("3000.00")}};
    const auto r = ResumoAnualItens(v, liq);
    ASSERT_EQ(r.size(), 5u);
    const struct {
        const char *cod, *tipo;
        std::optional<Currency> jan, fev, dez13, total;
    } esperado[] = {{"101", " REMUNERAÇÕES", R("1250.50"), R("1000.00"), R("800.00"), R("3050.50")},
                    {"500", " REMUNERAÇÕES", std::nullopt, R("1.00"), std::nullopt, R("1.00")},
                    {"501", "DESCONTOS", std::nullopt, R("2.00"), std::nullopt, R("2.00")},
                    {"601", "DESCONTOS", R("90.00"), std::nullopt, std::nullopt, R("90.00")},
                    {"999", "LÍQUIDO", R("1160.50"), R("997.00"), std::nullopt, R("3000.00")}};
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(esperado[i].cod);
        EXPECT_EQ(r[i].codRde, esperado[i].cod);
        EXPECT_EQ(r[i].tipo, QString::fromUtf8(esperado[i].tipo));
        EXPECT_EQ(r[i].meses[0], esperado[i].jan);
        EXPECT_EQ(r[i].meses[1], esperado[i].fev);
        EXPECT_EQ(r[i].meses[12], esperado[i].dez13);
        EXPECT_EQ(r[i].total, esperado[i].total);
    }
    // without a "99" net the totals row has no year total
    EXPECT_FALSE(ResumoAnualItens({}, {{"012026", R("1.00")}}).back().total.has_value());
}

TEST(ResumosCalculados, AnnualSectorSummaryKeepsTheYearToTheCentAndLeavesTheFirstInstalmentOut)
{
    const std::vector<PagamentoSetorMes> p = {
        {"001001002", "OBRAS", "012026", 2, R("3000.55"), R("300.27"), R("2700.28")},
        {"001001001", "SAUDE", "012026", 1, R("1000.99"), R("100.49"), R("900.50")},
        {"001001002", "OBRAS", "132026", 2, R("1500.45"), R("150.45"), R("1350.00")},
        {"001001002", "OBRAS", "142026", 2, R("1500.00"), R("0.00"), R("1500.00")}};
    const auto r = ResumoAnualSetor(p);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].codSet, "001001001");
    const LinhaAnualSetor &obras = r[1];
    EXPECT_EQ(obras.nomeSet, "OBRAS");
    EXPECT_EQ(obras.n[0], 2);
    EXPECT_EQ(obras.n[12], 2);
    EXPECT_EQ(obras.totN, 4);
    EXPECT_EQ(obras.totB, R("4501.00"));
    EXPECT_EQ(obras.totD, R("450.72"));
    EXPECT_EQ(obras.totL, R("4050.28"));
    for (const auto &l : r) {
        Currency b, d, liq;
        for (int m = 0; m < 13; ++m)
            b += l.b[m], d += l.d[m], liq += l.l[m];
        EXPECT_EQ(b, l.totB);
        EXPECT_EQ(d, l.totD);
        EXPECT_EQ(liq, l.totL);
    }
}

TEST(ResumosCalculados, DoubleLinkListsTheActiveEmployeesOfACpfWithMoreThanOneRow)
{
    const std::vector<FolhaVinculo> folha = {
        {10, "CARLA", "111", "SAUDE", "01", R("100.00"), 2, true},
        {11, "CARLA", "111", "ESCOLA", "02", R("200.00"), 8, true},
        {20, "BRUNO", "222", "OBRAS", "03", R("300.00"), 2, true},     // one row: left out
        {30, "ANA", "333", "OBRAS", "03", R("50.00"), 9, true},
        {31, "ANA VELHA", "333", "SAUDE", "01", R("10.00"), 2, false},   // counts, not listed
        {40, "SEM CPF", "", "SAUDE", "01", R("1.00"), 2, true},
        {41, "SEM CPF 2", "  ", "SAUDE", "01", R("1.00"), 2, true}};
    const auto r = DuploVinculo(folha);
    std::vector<qint64> mats;
    for (const auto &f : r)
        mats.push_back(f.matfun);
    EXPECT_EQ(mats, (std::vector<qint64>{30, 10, 11}));
    EXPECT_TRUE(DuploVinculo({folha[2]}).empty());
}

TEST(ResumosCalculados, PaymentSituationTexts)
{
    const std::pair<int, const char *> casos[] = {{2, "Liberado"}, {3, "Reenviar"}, {8, "Env. Bco"},
                                                  {9, "Pag. OK."}, {4, "4"},         {0, "0"}};
    for (const auto &[s, t] : casos)
        EXPECT_EQ(SituacaoPagamento(s), QString::fromLatin1(t)) << s;
}

TEST(ResumosCalculados, ChargesSummaryTotalsAreItsParts)
{
    const std::vector<EncargoSetor> e = {{"002001001", R("80.00"), R("200.00"), R("58.00"), R("20.00"), R("1.01")},
                                         {"001001002", R("8.00"), R("20.00"), R("5.80"), R("2.00"), R("0.10")},
                                         {"001001001", R("0.00"), R("0.00"), R("0.00"), R("0.00"), R("0.00")}};
    const auto r = ResumoEncargos(e, {{"001001002", "OBRAS"}});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].codSet, "001001001");
    EXPECT_EQ(r[1].codSec, "001");
    EXPECT_EQ(r[1].nomeSetor, "OBRAS");
    EXPECT_EQ(r[1].terceiros, R("7.90"));
    EXPECT_EQ(r[1].totInss, R("27.90"));
    EXPECT_EQ(r[1].total, R("35.90"));
    EXPECT_EQ(r[2].codSec, "002");
    EXPECT_EQ(r[2].total, R("359.01"));
}

TEST(ResumosCalculados, TaxByBatchGroupsByBatchAndRemittanceAndKeepsEveryRow)
{
    const std::vector<LinhaIrrfLote> folha = {{1, "ZECA", R("1000.00"), R("10.00"), 2, "A"},
                                              {2, "ANA", R("2000.00"), R("20.00"), 2, "B"},
                                              {3, "BIA", R("3000.00"), R("30.00"), 2, "A"},
                                              {4, "CAIO", R("4000.00"), R("0.00"), 10, ""}};
    const auto r = IrrfPorLote(folha);
    ASSERT_EQ(r.size(), 4u);
    std::vector<QString> chaves;
    for (const auto &l : r)
        chaves.push_back(l.loteRem + QLatin1Char('/') + l.nome);
    EXPECT_EQ(chaves, (std::vector<QString>{"00002A/BIA", "00002A/ZECA", "00002B/ANA", "00010/CAIO"}));
    EXPECT_EQ(CabecalhoLoteIrrf(2, "BANCO X ", "A"), "Lote...002 - BANCO X Remessa..:A");
}

namespace {

QStringList textos(const report::PreparedReport &p, const char *elemento)
{
    QStringList r;
    for (const report::TextEntry &t : p.textModel())
        if (t.element == QString::fromLatin1(elemento))
            r << t.text;
    return r;
}

} // namespace

TEST(ResumosCalculadosForms, TaxByBatchHeadsAndTotalsEachBatchAndRemittance)
{
    int leituras = 0;
    TFR_PrintDescIRLote form(nullptr, [&](qint64 lote) {
        ++leituras;
        return lote == 2 ? QStringLiteral("BANCO DOIS") : QString();
    });
    form.preenche(IrrfPorLote({{1, "ZECA", R("1000.00"), R("10.00"), 2, "A"},
                               {2, "ANA", R("2000.00"), R("20.00"), 2, "B"},
                               {3, "BIA", R("3000.50"), R("30.25"), 2, "A"}}));
    const auto p = form.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBText1"), (QStringList{"Lote...002 - BANCO DOIS Remessa..:A",
                                                   "Lote...002 - BANCO DOIS Remessa..:B"}));
    EXPECT_EQ(leituras, 1);   // the batch's description is read once
    EXPECT_EQ(textos(p, "RLDBText3"), (QStringList{"BIA", "ZECA", "ANA"}));
    EXPECT_EQ(textos(p, "RLDBResult1"), (QStringList{"4.000,50", "2.000,00"}));
    EXPECT_EQ(textos(p, "RLDBResult2"), (QStringList{"40,25", "20,00"}));
    EXPECT_EQ(textos(p, "RLDBResult3"), QStringList{"6.000,50"});
    EXPECT_EQ(textos(p, "RLDBResult4"), QStringList{"60,25"});
}

TEST(ResumosCalculadosForms, DoubleLinkPrintsSituationJobNameAndShortSector)
{
    TFR_PrintVinc form(nullptr, [](const QString &c) {
        return c == "01" ? QStringLiteral("AUXILIAR ADMINISTRATIVO DE SERVICOS GERAIS") : QString();
    });
    form.preenche(DuploVinculo({{10, "CARLA", "111", "SECRETARIA MUNICIPAL DE SAUDE E BEM ESTAR", "01", R("100.00"), 8, true},
                                {11, "CARLA", "111", "ESCOLA", "02", R("200.00"), 4, true}}));
    const auto p = form.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBText7"), (QStringList{"Env. Bco", "4"}));
    EXPECT_EQ(textos(p, "RLDBText3"), (QStringList{"SECRETARIA MUNICIPAL DE S", "ESCOLA"}));
    EXPECT_EQ(textos(p, "RLDBText5"), QStringList{"AUXILIAR ADMINISTRATIVO DE SER"});   // an unknown job prints nothing
    EXPECT_EQ(textos(p, "RLDBText6"), (QStringList{"100,00", "200,00"}));
}
