// INSS by the tiers of a statutory parameter row: the single rate of rows starting up
// to February 2020, the progressive tiers of rows from March 2020, the flat 11 % of a
// "TA" contract, the ceiling and the INSS other employers already withheld. Each row of
// a table is one case, named after what it proves.
#include "payroll/RegrasINSS.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Expected amounts are written as text so that four-decimal values stay exact and never pass
// through a double. The parse result is dereferenced unchecked, so each literal has to be one
// Currency::parse accepts, with a dot for the decimals.
Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

std::optional<Currency> opt(const char *text)
{
    // A null pointer gives an empty optional, while "0" gives a present zero. The tables depend on
    // that difference: a tier of "0" was reached and owes nothing, a null tier was not reached.
    if (!text)
        return std::nullopt;
    return money(text);
}

// March 2020: 1045,00 at 7,5 %, 2089,60 at 9 %, 3134,40 at 12 %, 6101,06 at 14 %;
// largest contribution 713,10 (the four full tiers add up to 713,0974).
TabelaINSS tabela2020()
{
    TabelaINSS t;
    t.dataIni = QDate(2020, 3, 1);
    // Upper limits of the tiers, in ascending order and matched by index with the rates in
    // aliquota. A limit belongs to its own tier: 1045,00 is still entirely in the first.
    t.faixa = {money("1045"), money("2089.60"), money("3134.40"), money("6101.06")};
    t.aliquota = {money("7.5"), money("9"), money("12"), money("14")};
    // Slightly above the 713,0974 of four full tiers, so with this row the cap never changes the
    // sum of the tiers. Cases that need the cap to act lower this value.
    t.maxInss = money("713.10");
    return t;
}

// 2019, single rate: 1751,81 at 8 %, 2919,72 at 9 %, above at 11 %; largest 642,34.
TabelaINSS tabela2019()
{
    TabelaINSS t;
    // The start date of the row selects the method, so any date before March 2020 sends this row
    // to the single rate.
    t.dataIni = QDate(2019, 1, 1);
    // Only three bands are filled. The third limit acts as the ceiling: 5839,45 at 11 % is
    // 642,3395, and a larger base gets maxInss instead.
    t.faixa = {money("1751.81"), money("2919.72"), money("5839.45"), Currency()};
    t.aliquota = {money("8"), money("9"), money("11"), Currency()};
    t.maxInss = money("642.34");
    return t;
}

// --- which method ---------------------------------------------------------------------------

TEST(INSSMetodo, StartMonthChoosesTheMethod)
{
    // The last day of February and the first of March 2020 pin the switch from both sides. 2020 is
    // a leap year, hence the 29th.
    struct Caso {
        const char *nome;
        QDate inicio;
        bool progressivo;
    } casos[] = {
        {"no start date: single rate", QDate(), false},
        {"January 2020: single rate", QDate(2020, 1, 1), false},
        {"last day of February 2020: single rate", QDate(2020, 2, 29), false},
        {"first day of March 2020: progressive", QDate(2020, 3, 1), true},
        {"mid-March 2020: progressive", QDate(2020, 3, 15), true},
        {"2026: progressive", QDate(2026, 1, 1), true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(usaINSSProgressivo(c.inicio), c.progressivo) << c.nome;
}

// --- progressive tiers ----------------------------------------------------------------------

TEST(INSSProgressivo, TiersOfEachBase)
{
    struct Caso {
        const char *nome;
        const char *base;
        // Contribution owed in each tier, not the slice of base that falls in it. For 3000,00 the
        // third tier holds 3000 - 2089,60 = 910,40, which at 12 % gives 109,2480.
        const char *f1, *f2, *f3, *f4;  // null: tier not reached, left empty
        const char *inss;
    } casos[] = {
        {"zero base: first tier only, nothing due", "0", "0", nullptr, nullptr, nullptr, "0"},
        {"negative base: first tier set to 0", "-100", "0", nullptr, nullptr, nullptr, "0"},
        {"one cent", "0.01", "0.0008", nullptr, nullptr, nullptr, "0.0008"},  // 0,00075 ties to even
        {"on the first limit: first tier only", "1045", "78.3750", nullptr, nullptr, nullptr, "78.3750"},
        {"one cent above: second tier starts", "1045.01", "78.3750", "0.0009", nullptr, nullptr, "78.3759"},
        {"on the second limit", "2089.60", "78.3750", "94.0140", nullptr, nullptr, "172.3890"},
        {"worked example of 3000,00", "3000", "78.3750", "94.0140", "109.2480", nullptr, "281.6370"},
        {"on the third limit", "3134.40", "78.3750", "94.0140", "125.3760", nullptr, "297.7650"},
        {"one cent above the third limit", "3134.41", "78.3750", "94.0140", "125.3760", "0.0014", "297.7664"},
        {"on the ceiling: four full tiers", "6101.06", "78.3750", "94.0140", "125.3760", "415.3324", "713.0974"},
        {"above the ceiling pays nothing more", "10000", "78.3750", "94.0140", "125.3760", "415.3324", "713.0974"},
    };
    // Left at its defaults, so no other link, contract flag or "TA" code affects the tiers.
    const FuncionarioINSS funcionario;
    for (const Caso &c : casos) {
        const ResultadoINSS r = regraINSS(money(c.base), tabela2020(), funcionario);
        // ASSERT rather than EXPECT, because the optional is dereferenced on the next line. A
        // failure here ends the whole test, including the cases still to run.
        ASSERT_TRUE(r.parcelas) << c.nome;
        const ParcelasINSS &p = *r.parcelas;
        // Both sides are optionals, so an empty tier does not match a tier of zero.
        EXPECT_EQ(p.f[0], opt(c.f1)) << c.nome;
        EXPECT_EQ(p.f[1], opt(c.f2)) << c.nome;
        EXPECT_EQ(p.f[2], opt(c.f3)) << c.nome;
        EXPECT_EQ(p.f[3], opt(c.f4)) << c.nome;
        EXPECT_EQ(r.valor, money(c.inss)) << c.nome;
        EXPECT_FALSE(r.aliquota) << c.nome << ": the progressive method leaves the rate alone";
        EXPECT_TRUE(r.mensagem.isEmpty()) << c.nome;
    }
}

TEST(INSSProgressivo, CeilingOtherLinksAndContractFlags)
{
    // These cases fix the order of the steps: add the base of the links, sum the tiers, cap at
    // maxInss, then take off what the links withheld, stopping at 0. With 3000 + 9000 the tiers
    // give 713,0974, capped to 700, less 200 = 500; capping last would give 513,0974.
    struct Caso {
        const char *nome;
        const char *base;
        const char *maxInss;
        // The base in baseOutros counts only when this amount is above zero. With "0" withheld and
        // 5000 of base elsewhere, 3000 still pays its own 281,6370.
        const char *inssOutros;  // null: no other link
        const char *baseOutros;
        int tipcon;
        const char *inss;
    } casos[] = {
        {"four tiers above the largest contribution: capped", "10000", "700", nullptr, nullptr, 0, "700"},
        {"four tiers just below the largest contribution", "10000", "713.10", nullptr, nullptr, 0, "713.0974"},
        {"TIPCON 1 pays nothing", "3000", "713.10", nullptr, nullptr, 1, "0"},
        // 3000 + 2000 = 5000: 78,375 + 94,014 + 125,376 + 1865,60 x 14 % = 558,949; less 200
        {"links withheld 200: combined base, their INSS off", "3000", "713.10", "200", "2000", 0, "358.949"},
        {"links withheld exactly the largest contribution: nothing", "3000", "713.10", "713.10", "8000", 0, "0"},
        {"links withheld more than the largest contribution: nothing", "3000", "713.10", "800", "9000", 0, "0"},
        {"links that withheld nothing do not add their base", "3000", "713.10", "0", "5000", 0, "281.6370"},
        // 1000 + 100 = 1100: 78,375 + 55 x 9 % = 83,325 < what the link withheld
        {"links withheld more than is due here: 0, never negative", "1000", "713.10", "90", "100", 0, "0"},
        {"combined base above the ceiling: capped before the links", "3000", "700", "200", "9000", 0, "500"},
        {"TIPCON 1 with links: nothing", "3000", "713.10", "200", "2000", 1, "0"},
    };
    for (const Caso &c : casos) {
        // A fresh row for each case, so the lowered maxInss of one does not carry over to the
        // next.
        TabelaINSS t = tabela2020();
        t.maxInss = money(c.maxInss);
        FuncionarioINSS f;
        f.inssOutros = opt(c.inssOutros);
        f.baseOutros = opt(c.baseOutros);
        f.tipcon = c.tipcon;
        EXPECT_EQ(regraINSS(money(c.base), t, f).valor, money(c.inss)) << c.nome;
    }
}

// When the links already reached maxInss no tiers are reported at all, unlike a zero base, which
// reports a first tier of 0. A progressive row therefore does not guarantee that parcelas has a
// value.
TEST(INSSProgressivo, LinksThatWithheldTheCeilingLeaveNoTiers)
{
    FuncionarioINSS f;
    f.inssOutros = money("713.10");
    const ResultadoINSS r = regraINSS(money("3000"), tabela2020(), f);
    EXPECT_EQ(r.valor, Currency());
    EXPECT_FALSE(r.parcelas);
}

TEST(INSSProgressivo, OtherLinksOfFiveHundredLessTwoHundred)
{
    // One tier of 10 % up to 10000: the combined base of 5000 owes 500, 200 were withheld.
    TabelaINSS t;
    t.dataIni = QDate(2024, 1, 1);
    // Equal limits leave the second to fourth tiers without width, so the whole base is charged in
    // the first.
    t.faixa = {money("10000"), money("10000"), money("10000"), money("10000")};
    t.aliquota = {money("10"), money("10"), money("10"), money("10")};
    // Exactly 10 % of the 10000 limit, so the cap plays no part in the 500 owed.
    t.maxInss = money("1000");
    FuncionarioINSS f;
    f.inssOutros = money("200");
    f.baseOutros = money("2000");
    EXPECT_EQ(regraINSS(money("3000"), t, f).valor, money("300"));
}

// --- single rate ----------------------------------------------------------------------------

TEST(INSSAliquotaUnica, BandOfEachBase)
{
    // The rate of the band applies to the whole base, not to slices of it. One cent past the first
    // limit therefore moves the amount from 140,1448 to 157,6638.
    struct Caso {
        const char *nome;
        const char *base;
        const char *aliquota;
        const char *inss;
    } casos[] = {
        {"zero base: first band", "0", "8", "0"},
        {"negative base: first band, nothing due", "-50", "8", "0"},
        {"on the first limit", "1751.81", "8", "140.1448"},
        {"one cent above: second band", "1751.82", "9", "157.6638"},
        {"on the second limit", "2919.72", "9", "262.7748"},
        {"one cent above: third band", "2919.73", "11", "321.1703"},
        {"on the ceiling", "5839.45", "11", "642.3395"},
        {"above the ceiling: the largest contribution", "10000", "11", "642.34"},
    };
    const FuncionarioINSS funcionario;
    for (const Caso &c : casos) {
        const ResultadoINSS r = regraINSS(money(c.base), tabela2019(), funcionario);
        // The rate of the band is reported even when nothing is due, as for the zero and negative
        // bases.
        EXPECT_EQ(r.aliquota, opt(c.aliquota)) << c.nome;
        EXPECT_EQ(r.valor, money(c.inss)) << c.nome;
        EXPECT_FALSE(r.parcelas) << c.nome;
    }
}

TEST(INSSAliquotaUnica, OtherLinksFlatRateContributorsAndINSSWithheldElsewhere)
{
    // For an ordinary employee the links act in two ways. If their INSS plus the band's exceeds
    // maxInss, what is due is the rest up to maxInss: 600 + 180 passes 642,34, leaving 42,34.
    // Otherwise the links' amount comes off the band's: 80 - 50 = 30, and 80 - 100 stops at 0.
    struct Caso {
        const char *nome;
        const char *base;
        // "108" marks the flat-rate contributor in these cases: the third rate applies whatever
        // the band, so 1000 pays 110 instead of 80, still capped at maxInss.
        const char *prolabore;
        int tipcon;
        // With a validity given, this amount is not itself subtracted: 1000 still pays 80 with 100
        // here. For the "108" case it makes the links count, and 642,34 - 300 leaves 342,34.
        const char *inssDesc;
        const char *validade;
        const char *inssOutros;  // null: no link
        // Null only where the links already withheld the largest contribution. TIPCON 1 brings the
        // amount to 0 but keeps the rate.
        const char *aliquota;    // null: no rate applied
        const char *inss;
    } casos[] = {
        {"links withheld 50 of a band of 80", "1000", "101", 0, "0", "", "50", "8", "30"},
        {"links withheld more than the band: 0, never negative", "1000", "101", 0, "0", "", "100", "8", "0"},
        {"links and this band beyond the largest: the rest of it", "2000", "101", 0, "0", "", "600", "9", "42.34"},
        {"links withheld the largest contribution: nothing", "2000", "101", 0, "0", "", "642.34", nullptr, "0"},
        {"link without INSS withheld: the band's amount", "2000", "101", 0, "0", "", "0", "9", "180"},
        {"flat-rate contributor: third rate on any base", "1000", "108", 0, "0", "", nullptr, "11", "110"},
        {"flat-rate contributor ignores what the links withheld", "1000", "108", 0, "0", "", "50", "11", "110"},
        {"flat-rate contributor above the largest: capped", "10000", "108", 0, "0", "", nullptr, "11", "642.34"},
        {"INSS withheld elsewhere with validity: links fill the largest", "10000", "108", 0, "100", "032019", "300",
         "11", "342.34"},
        {"INSS withheld elsewhere with validity and no link", "1000", "101", 0, "100", "032019", nullptr, "8", "80"},
        {"TIPCON 1 pays nothing", "1000", "101", 1, "0", "", nullptr, "8", "0"},
        {"TIPCON 1 flat-rate contributor pays nothing", "1000", "108", 1, "0", "", nullptr, "11", "0"},
    };
    for (const Caso &c : casos) {
        FuncionarioINSS f;
        f.prolabore = QString::fromLatin1(c.prolabore);
        f.tipcon = c.tipcon;
        f.inssDesc = money(c.inssDesc);
        f.inssPgValidade = QString::fromLatin1(c.validade);
        f.inssOutros = opt(c.inssOutros);
        const ResultadoINSS r = regraINSS(money(c.base), tabela2019(), f);
        EXPECT_EQ(r.aliquota, opt(c.aliquota)) << c.nome;
        EXPECT_EQ(r.valor, money(c.inss)) << c.nome;
        EXPECT_TRUE(r.mensagem.isEmpty()) << c.nome;
    }
}

TEST(INSSAliquotaUnica, INSSWithheldElsewhereWithoutValidityInterruptsTheEmployee)
{
    FuncionarioINSS f;
    // Accents and an apostrophe check that the name reaches the message unaltered.
    f.nome = QStringLiteral("JOÃO D'ÁVILA");
    f.inssDesc = money("100");
    const ResultadoINSS r = regraINSS(money("3000"), tabela2019(), f);
    // The 0 stands for an interrupted calculation, not for nothing owed: 3000 would otherwise pay
    // 330 at 11 %. Only the message and the missing rate set it apart from a real zero.
    EXPECT_EQ(r.valor, Currency());
    EXPECT_FALSE(r.aliquota);
    // The text is compared in full, line break included, so any rewording in the rule has to be
    // repeated here.
    EXPECT_EQ(r.mensagem, QStringLiteral("Voce informou INSS já descontado para :JOÃO D'ÁVILA\n informe Mês e Ano da "
                                         "validade. O Cálculo deste funcionário foi interrompido"));
    // the progressive method does not look at it
    EXPECT_EQ(regraINSS(money("3000"), tabela2020(), f).valor, money("281.6370"));
}

// --- "TA" contract --------------------------------------------------------------------------

TEST(INSSContratoTA, ElevenPercentOfAnyBaseWhateverElse)
{
    struct Caso {
        const char *nome;
        // Both kinds of row are used to show that the start date does not matter for this
        // contract.
        TabelaINSS tabela;
        const char *base;
        int tipcon;
        const char *inssOutros;
        const char *inss;
    } casos[] = {
        {"single-rate row", tabela2019(), "1000", 0, nullptr, "110"},
        {"progressive row", tabela2020(), "1000", 0, nullptr, "110"},
        {"above the ceiling, no cap", tabela2020(), "10000", 0, nullptr, "1100"},
        {"TIPCON 1 does not cancel it", tabela2020(), "1000", 1, nullptr, "110"},
        {"links do not reduce it", tabela2020(), "1000", 0, "713.10", "110"},
        {"a product rounded to 1/10000", tabela2020(), "0.0005", 0, nullptr, "0.0001"},  // 0,000055 -> 0,0001
        {"zero base", tabela2020(), "0", 0, nullptr, "0"},
        {"negative base: nothing due", tabela2020(), "-10", 0, nullptr, "0"},
    };
    for (const Caso &c : casos) {
        FuncionarioINSS f;
        // This code alone selects the rule, ahead of the method, the cap, TIPCON and the links.
        // Links at 713,10 would bring an ordinary employee of the 2020 row to 0, yet here 110 is
        // still due.
        f.codtcm = QStringLiteral("TA");
        f.tipcon = c.tipcon;
        f.inssOutros = opt(c.inssOutros);
        const ResultadoINSS r = regraINSS(money(c.base), c.tabela, f);
        EXPECT_EQ(r.valor, money(c.inss)) << c.nome;
        // The 2020 row has no rate of 11, so the value cannot come from its tiers. It is reported
        // for zero and negative bases too.
        EXPECT_EQ(r.aliquota, money("11")) << c.nome;
        // No tiers are filled in, even with a progressive row.
        EXPECT_FALSE(r.parcelas) << c.nome;
    }
}

} // namespace
