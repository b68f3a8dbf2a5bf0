// IRRF by the five bands of a statutory parameter row: each band edge, the smallest tax
// withheld, zero and negative bases, the ties of the rounding rule, a month's base built
// as the caller builds it (gross, less INSS, less the dependants' deduction), and the
// tax of 2026: the simplified discount in place of the legal deductions and the
// reduction measured on the taxable income (the Receita's published examples).
#include "data/RegrasIRRF.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// Bands in force since May 2025: up to 2428,80 exempt; 2826,65 at 7,5 % less 182,16;
// 3751,05 at 15 % less 394,16; 4664,68 at 22,5 % less 675,49; above at 27,5 % less
// 908,73. Smallest tax withheld 10,00.
TabelaIRRF tabela2025()
{
    TabelaIRRF t;
    t.faixa = {money("2428.80"), money("2826.65"), money("3751.05"), money("4664.68")};
    t.aliquota = {money("0"), money("7.5"), money("15"), money("22.5"), money("27.5")};
    t.deducao = {money("0"), money("182.16"), money("394.16"), money("675.49"), money("908.73")};
    t.minimo = money("10");
    return t;
}

TEST(IRRF, BandOfEachBase)
{
    struct Caso {
        const char *nome;
        const char *base;
        int faixa;
        const char *aliquota;
        const char *irrf;
    } casos[] = {
        {"negative base: band 1, nothing", "-500", 1, "0", "0"},
        {"zero base: band 1", "0", 1, "0", "0"},
        {"on the exemption limit", "2428.80", 1, "0", "0"},
        {"one cent above: band 2, tax below the smallest", "2428.81", 2, "7.5", "0"},
        // 2826,65 x 7,5 % = 211,99875, a tie: to the even 211,9988
        {"on the second limit", "2826.65", 2, "7.5", "29.8388"},
        {"one cent above: band 3", "2826.66", 3, "15", "29.839"},
        {"on the third limit", "3751.05", 3, "15", "168.4975"},
        {"one cent above: band 4", "3751.06", 4, "22.5", "168.4985"},
        {"on the fourth limit", "4664.68", 4, "22.5", "374.063"},
        // 4664,69 x 27,5 % = 1282,78975, a tie: to the even 1282,7898
        {"one cent above: band 5", "4664.69", 5, "27.5", "374.0598"},
        {"high base: band 5", "10000", 5, "27.5", "1841.27"},
    };
    for (const Caso &c : casos) {
        const ResultadoIRRF r = regraIRRF(money(c.base), tabela2025());
        EXPECT_EQ(r.faixa, c.faixa) << c.nome;
        EXPECT_EQ(r.aliquota, money(c.aliquota)) << c.nome;
        EXPECT_EQ(r.valor, money(c.irrf)) << c.nome;
    }
}

TEST(IRRF, SmallestTaxWithheld)
{
    // Band 2 at 10 % less 100: a base of 1100 owes exactly 10,00, which is not withheld
    // (10,00 or less is not withheld: Lei 9.430/1996 art. 67).
    TabelaIRRF t;
    t.faixa = {money("1000"), money("5000"), money("6000"), money("7000")};
    t.aliquota = {money("0"), money("10"), money("20"), money("25"), money("30")};
    t.deducao = {money("0"), money("100"), money("200"), money("300"), money("400")};
    t.minimo = money("10");
    struct Caso {
        const char *nome;
        const char *base;
        const char *irrf;
    } casos[] = {
        {"exactly 10,00 is not withheld", "1100", "0"},
        {"9,99: 1099,90 x 10 % - 100", "1099.90", "0"},
        {"10,01: 1100,10 x 10 % - 100", "1100.10", "10.01"},
        {"a tenth of a cent above 10,00 is withheld", "1100.01", "10.001"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(regraIRRF(money(c.base), t).valor, money(c.irrf)) << c.nome;

    t.minimo = Currency();
    EXPECT_EQ(regraIRRF(money("500"), t).valor, Currency()) << "band 1 at 0 % with no smallest tax";
    t.aliquota[0] = money("1");
    t.deducao[0] = money("50");
    EXPECT_EQ(regraIRRF(money("1000"), t).valor, Currency()) << "a negative tax becomes 0";
}

TEST(IRRF, WorkedExampleOfThreeThousand)
{
    // 2020 bands: 3000,00 falls in band 3 at 15 % less 354,80.
    TabelaIRRF t;
    t.faixa = {money("1903.98"), money("2826.65"), money("3751.05"), money("4664.68")};
    t.aliquota = {money("0"), money("7.5"), money("15"), money("22.5"), money("27.5")};
    t.deducao = {money("0"), money("142.80"), money("354.80"), money("636.13"), money("869.36")};
    t.minimo = money("10");
    EXPECT_EQ(regraIRRF(money("3000"), t).valor, money("95.20"));
}

TEST(IRRF, MonthWithDependants)
{
    // The calculation's base: gross 5000,00        (items with IRRF incidence)
    //                      less INSS 501,5144      (2026 tiers on 5000,00)
    //                      less 2 x 189,59         (two dependants for income tax)
    //                      = 4119,3056             band 4
    const Currency base = money("5000") - money("501.5144") - money("189.59") * 2;
    EXPECT_EQ(base, money("4119.3056"));
    const ResultadoIRRF r = regraIRRF(base, tabela2025());
    EXPECT_EQ(r.faixa, 4);
    // 4119,3056 x 22,5 % = 926,84376 -> 926,8438; less 675,49
    EXPECT_EQ(r.valor, money("251.3538"));
    // without the dependants: 4498,4856 x 22,5 % = 1012,15926 -> 1012,1593; less 675,49
    EXPECT_EQ(regraIRRF(money("5000") - money("501.5144"), tabela2025()).valor, money("336.6693"));
}

// The 2026 table: the 2025 bands with the monthly simplified discount of 607,20 and the
// reduction: up to 5000,00 of taxable income at most 312,89 (the tax zeroed); up to
// 7350,00, 978,62 less 13,3145 % of the income.
TabelaIRRF tabela2026()
{
    TabelaIRRF t = tabela2025();
    t.descontoSimplificado = money("607.20");
    t.reducaoIsento = money("5000");
    t.reducaoMaxima = money("312.89");
    t.reducaoLimite = money("7350");
    t.reducaoConstante = money("978.62");
    t.reducaoPercentual = money("13.3145");
    return t;
}

TEST(IRRF, TaxOf2026)
{
    struct Caso {
        const char *nome;
        const char *rendimento;  // taxable income of the month
        const char *deducoes;    // legal deductions: INSS, dependants, alimony
        bool simplificado;       // the simplified discount gave the smaller base
        const char *base;
        const char *reducao;
        const char *irrf;
    } casos[] = {
        {"Receita: 3.036,00 less the discount is the exemption limit", "3036", "0", true, "2428.80", "0", "0"},
        {"4.000,00 without dependants (INSS 368,5998): 114,76 by the discount, reduced to 0", "4000", "368.5998",
         true, "3392.80", "114.76", "0"},
        {"Receita: 5.000,00 owes 312,89 by the table, all of it reduced", "5000", "501.5144", true, "4392.80",
         "312.89", "0"},
        // 978,62 - 665,72633 (rounded to 665,7263) = 312,8937, more than the tax 312,8922
        {"5.000,01: the phase-out's reduction is capped at the tax", "5000.01", "0", true, "4392.81", "312.8922",
         "0"},
        // 317,39 - (978,62 - 668,3879) = 7,1579, below the smallest tax withheld
        {"5.020,00: a reduced tax below 10,00 is not withheld", "5020", "0", true, "4412.80", "310.2321", "0"},
        {"Receita: 6.000,00 with deductions of 649,60: 562,63 less 179,75", "6000", "649.60", false, "5350.40",
         "179.75", "382.88"},
        {"6.000,00 without dependants (INSS 641,5144): 564,8535 less 179,75", "6000", "641.5144", false,
         "5358.4856", "179.75", "385.1035"},
        {"7.000,00 with two dependants (INSS 781,5144 + 379,18): partial reduction 46,605", "7000", "1160.6944",
         false, "5839.3056", "46.605", "650.474"},
        // 7350 x 13,3145 % = 978,61575, a tie: to the even 978,6158
        {"7.350,00: the last income reduced, by 0,0042", "7350", "0", true, "6742.80", "0.0042", "945.5358"},
        {"7.350,01: no reduction", "7350.01", "0", true, "6742.81", "0", "945.5428"},
        {"Receita: 7.607,20 with the simplified discount, no reduction", "7607.20", "0", true, "7000", "0",
         "1016.27"},
    };
    for (const Caso &c : casos) {
        const Currency rendimento = money(c.rendimento);
        const ResultadoIRRF r = regraIRRF(rendimento - money(c.deducoes), tabela2026(), rendimento);
        EXPECT_EQ(r.simplificado, c.simplificado) << c.nome;
        EXPECT_EQ(r.base, money(c.base)) << c.nome;
        EXPECT_EQ(r.reducao, money(c.reducao)) << c.nome;
        EXPECT_EQ(r.valor, money(c.irrf)) << c.nome;
    }
}

TEST(IRRF, ThirteenthSalaryOf2026)
{
    // The 13th is taxed apart (exclusively at source): the reduction applies to it on its
    // own taxable income (Lei 9.250/1995 art. 3º-A §3º, worded by Lei 15.270/2025); the
    // monthly simplified discount does not.
    // INSS of 2026 by tiers: 1621,00 x 7,5 % = 121,575; 1281,84 x 9 % = 115,3656;
    // 1451,43 x 12 % = 174,1716; the rest x 14 %.
    struct Caso {
        const char *nome;
        const char *rendimento;  // the 13th's taxable income
        const char *deducoes;    // its INSS and the dependants' deduction
        const char *irrf;        // 13th
        const char *mensal;      // the same figures taxed as a month
    } casos[] = {
        // 4068,49 x 22,5 % = 915,4103 - 675,49 = 239,9203, reduced by up to 312,89
        {"4.500,00 with INSS 431,51: 239,92 by the table, reduced to 0", "4500", "431.51", "0", "0"},
        // INSS 571,5144 (+ 1145,73 x 14 % = 160,4022); base 4928,4856 x 27,5 % =
        // 1355,3335 - 908,73 = 446,6035; reduction 978,62 - 5500 x 13,3145 % (732,2975)
        // = 246,3225; 13th 200,281. As a month the discount gives the base 4892,80:
        // 1345,52 - 908,73 = 436,79 - 246,3225 = 190,4675.
        {"5.500,00: the discount stays out of the 13th", "5500", "571.5144", "200.281", "190.4675"},
        // INSS 641,5144 and two dependants 379,18: base 4979,3056 x 27,5 % = 1369,309 -
        // 908,73 = 460,579; reduction 978,62 - 798,87 = 179,75: 280,829
        {"6.000,00 with two dependants", "6000", "1020.6944", "280.829", "280.829"},
        // INSS 921,5144 (+ 3645,73 x 14 % = 510,4022); base 7078,4856 x 27,5 % =
        // 1946,5835 - 908,73 = 1037,8535; no reduction above 7350,00
        {"8.000,00 above the reduction", "8000", "921.5144", "1037.8535", "1037.8535"},
    };
    for (const Caso &c : casos) {
        const Currency rendimento = money(c.rendimento);
        const Currency base = rendimento - money(c.deducoes);
        EXPECT_EQ(regraIRRFDecimo(base, tabela2026(), rendimento).valor, money(c.irrf)) << c.nome;
        EXPECT_EQ(regraIRRF(base, tabela2026(), rendimento).valor, money(c.mensal)) << c.nome;
    }
}

TEST(IRRF, TablesWithoutTheRulesOf2026)
{
    // A 2025 row has neither the discount nor the reduction: 6.000,00 less its INSS owes
    // the band's tax whole, whatever the income.
    const ResultadoIRRF r = regraIRRF(money("6000") - money("641.5144"), tabela2025(), money("6000"));
    EXPECT_FALSE(r.simplificado);
    EXPECT_EQ(r.reducao, Currency());
    EXPECT_EQ(r.valor, money("564.8535"));
    // Without the income the base stands for it: 4000,00 with no deduction takes the
    // discount and is reduced to 0.
    EXPECT_EQ(regraIRRF(money("4000"), tabela2026()).valor, Currency());
    EXPECT_EQ(regraIRRF(money("4000"), tabela2026()).base, money("3392.80"));
}

} // namespace
