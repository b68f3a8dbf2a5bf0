/*
 * Checks the search for the gross value of one payroll item that leaves an employee with a wanted
 * net. The helpers build tax tables and wrap the INSS and IRRF rules as callbacks; each test hands
 * those, with a month lacking the item, to BuscaBruto. A value found is fed back through
 * LiquidoComItem, so the search is proved against the forward calculation and not against stored
 * results. Refusals are checked by flag and message.
 */
#include "payroll/LiquidoBruto.h"

#include <gtest/gtest.h>

namespace zuzaz {
namespace {

Currency money(const char *t)
{
    // The parse result is dereferenced unchecked, so pass literals that parse, with a dot for the
    // decimals.
    return *Currency::parse(QString::fromLatin1(t));
}

TabelaINSS inss2020()
{
    TabelaINSS t;
    t.dataIni = QDate(2020, 3, 1);
    t.faixa = {money("1045"), money("2089.60"), money("3134.40"), money("6101.06")};
    t.aliquota = {money("7.5"), money("9"), money("12"), money("14")};
    // The ceiling agrees with the tiers: 78.375 + 94.014 + 125.376 + 415.3324 = 713.0974, which
    // rounds to 713.10.
    t.maxInss = money("713.10");
    return t;
}

TabelaINSS inss2019()  // single rate: the rate of the band jumps at each limit
{
    TabelaINSS t;
    t.dataIni = QDate(2019, 1, 1);
    // Three bands are in use here; the fourth limit and rate stay at zero.
    t.faixa = {money("1751.81"), money("2919.72"), money("5839.45"), Currency()};
    t.aliquota = {money("8"), money("9"), money("11"), Currency()};
    t.maxInss = money("642.34");
    return t;
}

TabelaIRRF irrf2025()
{
    TabelaIRRF t;
    t.faixa = {money("2428.80"), money("2826.65"), money("3751.05"), money("4664.68")};
    // There is one more rate than limits, the last one serving bases above 4664.68. The deductions
    // keep the tax continuous: at 2826.65 both 7.5% less 182.16 and 15% less 394.16 give 29.84.
    t.aliquota = {money("0"), money("7.5"), money("15"), money("22.5"), money("27.5")};
    t.deducao = {money("0"), money("182.16"), money("394.16"), money("675.49"), money("908.73")};
    t.minimo = money("10");
    return t;
}

ImpostosMes impostos(const TabelaINSS &ti, const TabelaIRRF &tr)
{
    ImpostosMes i;
    // The tables are captured by copy because callers pass temporaries, which are gone by the time
    // the search calls these functions.
    i.inss = [ti](const Currency &b) { return regraINSS(b, ti, FuncionarioINSS{}).valor; };
    i.irrf = [tr](const Currency &b, const Currency &r) { return regraIRRF(b, tr, r).valor; };
    return i;
}

MesSemItem item(bool inss, bool irrf)
{
    MesSemItem m;
    m.incideINSS = inss;
    m.incideIRRF = irrf;
    return m;
}

TEST(LiquidoBruto, FindsTheSmallestItemValueWhoseNetIsTheWantedOneToTheCent)
{
    MesSemItem comSalario = item(true, true);  // a salary of 3.000,00 and a loan of 150,00 stay
    comSalario.outrosProventos = money("3000");
    // The bases are separate fields: raising outrosProventos alone would add 3000 of pay that no
    // tax sees.
    comSalario.baseINSS = money("3000");
    comSalario.rendimentoIRRF = money("3000");
    comSalario.outrosDescontos = money("150");
    MesSemItem doisDependentes = item(true, true);
    doisDependentes.deducaoDependentes = money("379.18");
    MesSemItem naoDescontaIR = item(true, true);
    naoDescontaIR.descontaIRRF = false;
    MesSemItem bonusSemINSS = comSalario;
    bonusSemINSS.incideINSS = false;

    struct Caso {
        const char *nome;
        // Under the 2019 table the net falls when the base crosses a limit: 1739.13 at 8% and
        // 1758.24 at 9% both leave 1600.00, so the net does not simply rise with the gross.
        MesSemItem mes;
        TabelaINSS inss;
        const char *liquido;
        const char *valorEsperado;  // "" when only the net is checked
    } casos[] = {
        {"no incidence: the value is the net", item(false, false), inss2020(), "1500", "1500"},
        {"INSS first tier only", item(true, false), inss2020(), "900", "972.97"},
        {"INSS progressive, no IRRF incidence", item(true, false), inss2020(), "2000", ""},
        {"INSS and IRRF", item(true, true), inss2020(), "5000", ""},
        {"INSS and IRRF with two dependants", doisDependentes, inss2020(), "5000", ""},
        {"employee without income tax", naoDescontaIR, inss2020(), "5000", ""},
        {"net ending in ,99", item(true, true), inss2020(), "3210.99", ""},
        {"other items and a loan stay", comSalario, inss2020(), "4000", ""},
        {"bonus without INSS on a salary", bonusSemINSS, inss2020(), "4000", ""},
        {"single-rate INSS across a band limit", item(true, false), inss2019(), "1600", ""},
        {"INSS ceiling reached", item(true, true), inss2020(), "12345.67", ""},
    };
    for (const Caso &c : casos) {
        const ImpostosMes imp = impostos(c.inss, irrf2025());
        const ResultadoLiquido r = BuscaBruto(c.mes, imp, money(c.liquido));
        ASSERT_TRUE(r.achou) << c.nome << ": " << r.mensagem.toStdString();
        EXPECT_EQ(r.liquido, money(c.liquido)) << c.nome;
        EXPECT_EQ(LiquidoComItem(c.mes, imp, r.valorItem).liquido, money(c.liquido)) << c.nome;
        // One cent below must fall short of the net, which rejects a result lying higher on a
        // stretch of values that round to the same net.
        EXPECT_LT(LiquidoComItem(c.mes, imp, r.valorItem - money("0.01")).liquido, money(c.liquido))
            << c.nome << ": a cent less no longer gives the net";
        // In the first tier 972.97 pays 72.97 of INSS and leaves exactly 900.00.
        if (*c.valorEsperado)
            EXPECT_EQ(r.valorItem, money(c.valorEsperado)) << c.nome;
    }
}

// Same wanted net with and without the deduction of 379.18: less IRRF is withheld, so a smaller
// gross is enough.
TEST(LiquidoBruto, TheDependantsLowerTheGrossNeeded)
{
    const ImpostosMes imp = impostos(inss2020(), irrf2025());
    MesSemItem com = item(true, true);
    com.deducaoDependentes = money("379.18");
    const ResultadoLiquido sem = BuscaBruto(item(true, true), imp, money("5000"));
    const ResultadoLiquido dep = BuscaBruto(com, imp, money("5000"));
    ASSERT_TRUE(sem.achou && dep.achou);
    EXPECT_LT(dep.valorItem, sem.valorItem);
    EXPECT_LT(dep.irrf, sem.irrf);
    EXPECT_EQ(dep.inss, LiquidoComItem(com, imp, dep.valorItem).inss);
}

TEST(LiquidoBruto, EndsWithAReasonWhenNoValueGivesTheNet)
{
    const ImpostosMes imp = impostos(inss2020(), irrf2025());
    MesSemItem jaRecebe = item(true, true);
    // The bases stay unset, so these 3000 are untaxed and already exceed the wanted 2000 before
    // the item is added.
    jaRecebe.outrosProventos = money("3000");
    struct Caso {
        const char *nome;
        MesSemItem mes;
        const char *liquido;
        // With a step of 5, INSS on the first two tiers leaves about 998.48 from 1080 and 1003.02
        // from 1085, so 1000.01 is stepped over.
        const char *passo;
        const char *mensagem;
    } casos[] = {
        {"wanted net of zero", item(true, true), "0", "0.01", "Informe o valor líquido desejado"},
        {"negative wanted net", item(true, true), "-10", "0.01", "Informe o valor líquido desejado"},
        {"step of zero", item(true, true), "1000", "0", "O valor a acrescentar precisa ser maior que zero"},
        {"negative step", item(true, true), "1000", "-0.01", "O valor a acrescentar precisa ser maior que zero"},
        {"the other items already pay more", jaRecebe, "2000", "0.01", "O funcionário já recebe 3.000,00"},
        {"a step of five reais misses the cent", item(true, true), "1000.01", "5", "Nenhum valor bruto dá exatamente"},
    };
    for (const Caso &c : casos) {
        const ResultadoLiquido r = BuscaBruto(c.mes, imp, money(c.liquido), money(c.passo));
        EXPECT_FALSE(r.achou) << c.nome;
        // Just the start of the message is compared, since some reasons go on with details of the
        // case.
        EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(c.mensagem))) << c.nome << ": " << r.mensagem.toStdString();
    }
}

} // namespace
} // namespace zuzaz
