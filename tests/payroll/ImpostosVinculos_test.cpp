// The INSS and IRRF of a person paid by several documents of one period, split in the
// order of his links: hand-worked cases of the 2026 law, whatever order the documents
// are given in, the first link never depending on a later one, every net kept at or
// above zero.
#include "data/RegrasIRRF.h"
#include "payroll/RegrasINSS.h"
#include "payroll/Vinculos.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zuzaz;

namespace {

Currency dinheiro(const char *texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

// The 2026 parameter row of the demo: INSS bands 1.621,00 7,5 % / 2.902,84 9 % / 4.354,27
// 12 % / 8.475,55 14 %, ceiling 988,09 (Portaria Interministerial MPS/MF of January 2026);
// IRRF bands 2.428,80 / 2.826,65 7,5 % -182,16 / 3.751,05 15 % -394,16 / 4.664,68 22,5 %
// -675,49 / above 27,5 % -908,73, the simplified monthly discount 607,20 and the reduction
// of Lei 15.270/2025 (up to 5.000,00 at most 312,89; up to 7.350,00, 978,62 - 13,3145 %
// of the income).
ImpostosDaPessoa impostos2026()
{
    TabelaINSS inss;
    inss.dataIni = QDate(2026, 1, 1);
    inss.faixa = {dinheiro("1621"), dinheiro("2902.84"), dinheiro("4354.27"), dinheiro("8475.55")};
    inss.aliquota = {dinheiro("7.5"), dinheiro("9"), dinheiro("12"), dinheiro("14")};
    inss.maxInss = dinheiro("988.09");
    TabelaIRRF irrf;
    irrf.faixa = {dinheiro("2428.80"), dinheiro("2826.65"), dinheiro("3751.05"), dinheiro("4664.68")};
    irrf.aliquota = {Currency(), dinheiro("7.5"), dinheiro("15"), dinheiro("22.5"), dinheiro("27.5")};
    irrf.deducao = {Currency(), dinheiro("182.16"), dinheiro("394.16"), dinheiro("675.49"), dinheiro("908.73")};
    irrf.minimo = dinheiro("10");
    irrf.descontoSimplificado = dinheiro("607.20");
    irrf.reducaoIsento = dinheiro("5000");
    irrf.reducaoMaxima = dinheiro("312.89");
    irrf.reducaoLimite = dinheiro("7350");
    irrf.reducaoConstante = dinheiro("978.62");
    irrf.reducaoPercentual = dinheiro("13.3145");
    return ImpostosDaTabela(inss, irrf, FuncionarioINSS{});
}

// A link's document: SEQCPF, company, CNPJ root, pay (INSS base, taxable income and IRRF
// base before deductions alike).
DocumentoVinculo documento(int seqCpf, int empresa, const char *raiz, const char *pagamento,
                           TributacaoIRRF tributacao = TributacaoIRRF::Mensal)
{
    DocumentoVinculo d;
    d.seqCpf = seqCpf;
    d.empresa = empresa;
    d.matFun = 10 * seqCpf;
    d.raizCnpj = QString::fromLatin1(raiz);
    d.baseInss = d.rendimentoIrrf = d.baseIrrf = dinheiro(pagamento);
    d.tributacao = tributacao;
    return d;
}

// A document whose whole pay was paid ahead (a vacation receipt): its net bears nothing
// more, and it withheld the INSS given.
DocumentoVinculo pagoAntes(DocumentoVinculo d, const char *inssRetido)
{
    d.inssRetido = dinheiro(inssRetido);
    d.liquido = Currency();
    return d;
}

struct Esperado {
    const char *inss, *inssAReter, *inssNaoRetido, *irrf;
};

struct Caso {
    const char *nome;
    std::vector<DocumentoVinculo> documentos;  // in the order of the links
    std::vector<Esperado> partes;
    const char *inssTotal, *irrfTotal;
};

void confere(const Caso &c, const std::vector<DocumentoVinculo> &documentos, const ImpostosDosVinculos &r)
{
    ASSERT_EQ(r.partes.size(), documentos.size());
    for (std::size_t i = 0; i < documentos.size(); ++i) {
        // the document's place among the links (the case's order)
        const auto k = std::size_t(std::find_if(c.documentos.begin(), c.documentos.end(),
                                                [&](const DocumentoVinculo &d) {
                                                    return d.seqCpf == documentos[i].seqCpf;
                                                }) -
                                   c.documentos.begin());
        SCOPED_TRACE("link " + std::to_string(k + 1));
        const ParteDoDocumento &p = r.partes[i];
        const Esperado &e = c.partes[k];
        EXPECT_FALSE(p.aguarda);
        EXPECT_EQ(p.inss, dinheiro(e.inss));
        EXPECT_EQ(p.inssAReter, dinheiro(e.inssAReter));
        EXPECT_EQ(p.inssNaoRetido, dinheiro(e.inssNaoRetido));
        EXPECT_EQ(p.irrf, dinheiro(e.irrf));
        if (documentos[i].liquido)
            EXPECT_GE(*documentos[i].liquido - p.inssAReter - p.irrfAReter, Currency()) << "its net never below zero";
    }
    EXPECT_EQ(r.inss, dinheiro(c.inssTotal)) << "the INSS of the sum";
    EXPECT_EQ(r.irrf, dinheiro(c.irrfTotal));
}

// INSS of a sum (the tiers, each rounded to 1/10000, the sum to the cent):
//   3.000: 121,575 + 115,3656 + 11,6592 = 248,60      5.000: 501,51     7.000: 781,51
//   6.000: 641,51    1.000: 75,00     10.000 and more: the ceiling 988,09.
// IRRF, income R, base B (after INSS and dependants), the simplified base R - 607,20
// when smaller:
//   6.000 alone: B 5.358,49 x 27,5 % - 908,73 = 564,8548, less the reduction 978,62 -
//     798,87 = 179,75: 385,10;
//   14.000 (one root): B 13.011,91: 3.578,2752 - 908,73 = 2.669,55 (no reduction above 7.350);
//   8.000 alone, INSS 346,58: the simplified 7.392,80: 2.033,02 - 908,73 = 1.124,29;
//   9.000 alone: B 8.011,91: 1.294,55;  10.000: B 9.011,91: 1.569,55;
//   7.000: B 6.218,49: 1.710,0848 - 908,73 = 801,3548, less 978,62 - 932,015 = 46,605: 754,75;
//   15.000, INSS 988,09: B 14.011,91: 2.944,55;
//   5.000 and less: the reduction takes the whole tax.
TEST(ImpostosVinculos, OrderedSharesOfTheMonthByTheLaw)
{
    using T = TributacaoIRRF;
    const Caso casos[] = {
        {"one company, under the ceiling: 3.000 + 2.000",
         {documento(1, 1, "11222333", "3000"), documento(2, 1, "11222333", "2000")},
         {{"248.60", "248.60", "0", "0"}, {"252.91", "252.91", "0", "0"}},
         "501.51", "0"},
        {"two companies of one root, over the ceiling: 6.000 + 8.000",
         {documento(1, 1, "11222333", "6000"), documento(2, 2, "11222333", "8000")},
         {{"641.51", "641.51", "0", "385.10"}, {"346.58", "346.58", "0", "2284.45"}},
         "988.09", "2669.55"},
        {"two roots, over the ceiling: each root taxes its own pay, the INSS is shared",
         {documento(1, 1, "11222333", "6000"), documento(2, 2, "44555666", "8000")},
         {{"641.51", "641.51", "0", "385.10"}, {"346.58", "346.58", "0", "1124.29"}},
         "988.09", "1509.39"},
        {"one company, the first link alone over the ceiling: 9.000 + 1.000",
         {documento(1, 1, "11222333", "9000"), documento(2, 1, "11222333", "1000")},
         {{"988.09", "988.09", "0", "1294.55"}, {"0", "0", "0", "275.00"}},
         "988.09", "1569.55"},
        {"two roots, the first link alone over the ceiling",
         {documento(1, 1, "11222333", "9000"), documento(2, 2, "44555666", "1000")},
         {{"988.09", "988.09", "0", "1294.55"}, {"0", "0", "0", "0"}},
         "988.09", "1294.55"},
        {"one company, the second link alone over the ceiling: 1.000 + 9.000",
         {documento(1, 1, "11222333", "1000"), documento(2, 1, "11222333", "9000")},
         {{"75.00", "75.00", "0", "0"}, {"913.09", "913.09", "0", "1569.55"}},
         "988.09", "1569.55"},
        {"the first link calculated again with other pay (7.000 + 8.000): only the second's share moves",
         {documento(1, 1, "11222333", "7000"), documento(2, 1, "11222333", "8000")},
         {{"781.51", "781.51", "0", "754.75"}, {"206.58", "206.58", "0", "2189.80"}},
         "988.09", "2944.55"},
        // 3.000 + 4.000, one link's whole month a vacation paid ahead (its net bears
        // nothing more); the vacation is taxed apart from the month: 4.000 less its INSS
        // is taxed on its own, the simplified 3.392,80: 508,92 - 394,16 = 114,76, which
        // the reduction takes whole.
        {"the first link's month paid ahead, its receipt withheld its INSS alone",
         {pagoAntes(documento(1, 1, "11222333", "3000", T::Ferias), "248.60"), documento(2, 1, "11222333", "4000")},
         {{"248.60", "0", "0", "0"}, {"532.91", "532.91", "0", "0"}},
         "781.51", "0"},
        {"the second link's month paid ahead, its receipt withheld its ordered share",
         {documento(1, 1, "11222333", "3000"), pagoAntes(documento(2, 1, "11222333", "4000", T::Ferias), "532.91")},
         {{"248.60", "248.60", "0", "0"}, {"532.91", "0", "0", "0"}},
         "781.51", "0"},
        {"the second link's month paid ahead, its receipt withheld less than its share: the rest is not "
         "withheld, its net stays at zero",
         {documento(1, 1, "11222333", "3000"), pagoAntes(documento(2, 1, "11222333", "4000", T::Ferias), "368.60")},
         {{"248.60", "248.60", "0", "0"}, {"368.60", "0", "164.31", "0"}},
         "781.51", "0"},
        {"the second link's receipt withheld beyond the person's due: the excess is given back",
         {documento(1, 1, "11222333", "3000"), pagoAntes(documento(2, 1, "11222333", "4000", T::Ferias), "600.00")},
         {{"248.60", "248.60", "0", "0"}, {"532.91", "-67.09", "0", "0"}},
         "781.51", "0"},
        // 6.000 in the month, 4.000 of vacation of the other link: the INSS of 10.000, the
        // vacation's IRRF apart (4.000 less 346,58: the simplified 3.392,80, reduced to 0),
        // never 1.569,55 - 385,10 as if it were the month's pay.
        {"a vacation receipt of the second link beside the first link's month",
         {documento(1, 1, "11222333", "6000"), documento(2, 1, "11222333", "4000", T::Ferias)},
         {{"641.51", "641.51", "0", "385.10"}, {"346.58", "346.58", "0", "0"}},
         "988.09", "385.10"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<DocumentoVinculo> documentos = c.documentos;
        {
            SCOPED_TRACE("given in the links' order");
            confere(c, documentos, DivideImpostosVinculos(documentos, impostos2026()));
        }
        std::reverse(documentos.begin(), documentos.end());
        {
            SCOPED_TRACE("given the second first");
            confere(c, documentos, DivideImpostosVinculos(documentos, impostos2026()));
        }
    }
}

// The first link is worked out from its own pay alone: the same shares whatever the
// second link is paid, and without it at all.
TEST(ImpostosVinculos, TheFirstLinkNeverDependsOnALaterOne)
{
    const auto primeiro = [](std::vector<DocumentoVinculo> docs) {
        const ParteDoDocumento p = DivideImpostosVinculos(docs, impostos2026()).partes.at(0);
        return std::pair(p.inss.toBrazilianPlain(), p.irrf.toBrazilianPlain());
    };
    const std::pair sozinho = primeiro({documento(1, 1, "11222333", "6000")});
    EXPECT_EQ(sozinho, std::pair(QStringLiteral("641,51"), QStringLiteral("385,10")));
    for (const char *segundo : {"1000", "8000", "20000"}) {
        EXPECT_EQ(primeiro({documento(1, 1, "11222333", "6000"), documento(2, 1, "11222333", segundo)}), sozinho)
            << segundo;
        DocumentoVinculo desconhecido = documento(2, 1, "11222333", segundo);
        desconhecido.conhecido = false;
        EXPECT_EQ(primeiro({documento(1, 1, "11222333", "6000"), desconhecido}), sozinho) << segundo;
    }
}

// A link not calculated yet makes the later ones wait, never the earlier ones; the
// person's order is SEQCPF first, then company and code, whatever the company.
TEST(ImpostosVinculos, ALinkNotKnownHoldsOnlyTheLaterOnes)
{
    DocumentoVinculo primeiro = documento(1, 2, "11222333", "3000");
    DocumentoVinculo segundo = documento(2, 1, "11222333", "2000");
    DocumentoVinculo terceiro = documento(3, 1, "44555666", "1000");
    segundo.conhecido = false;
    const ImpostosDosVinculos r = DivideImpostosVinculos({terceiro, segundo, primeiro}, impostos2026());
    EXPECT_TRUE(r.aguarda);
    EXPECT_TRUE(r.partes[0].aguarda);
    EXPECT_TRUE(r.partes[1].aguarda);
    EXPECT_FALSE(r.partes[2].aguarda);
    EXPECT_EQ(r.partes[2].inss, dinheiro("248.60")) << "SEQCPF 1 of company 2 comes before SEQCPF 2 of company 1";
    EXPECT_EQ(r.inss, dinheiro("248.60")) << "the sums hold the known documents only";
}

// A link whose net cannot bear its share withholds what it can; the rest is the next
// link's, so the person's totals stay those of the sum. 3.000 (net 100,00) + 4.000: the
// first withholds 100,00, the second 781,51 - 100,00 = 681,51; the IRRF of 7.000 less the
// 781,51 borne, 754,75, falls on the second alone (the first alone owes none).
TEST(ImpostosVinculos, WhatANetCannotBearPassesToTheNextLink)
{
    DocumentoVinculo primeiro = documento(1, 1, "11222333", "3000");
    primeiro.liquido = dinheiro("100");
    const ImpostosDosVinculos r =
        DivideImpostosVinculos({primeiro, documento(2, 1, "11222333", "4000")}, impostos2026());
    EXPECT_EQ(r.partes[0].inssAReter, dinheiro("100"));
    EXPECT_EQ(r.partes[0].inssNaoRetido, dinheiro("148.60"));
    EXPECT_EQ(r.partes[1].inss, dinheiro("681.51"));
    EXPECT_EQ(r.partes[1].irrf, dinheiro("754.75"));
    EXPECT_EQ(r.inss, dinheiro("781.51"));
    EXPECT_EQ(r.inssNaoRetido, Currency());

    // the IRRF too: a first link that bears its INSS and has 50,00 left of its net
    DocumentoVinculo rico = documento(1, 1, "11222333", "6000");
    rico.liquido = dinheiro("691.51");
    const ImpostosDosVinculos s = DivideImpostosVinculos({rico, documento(2, 1, "11222333", "8000")}, impostos2026());
    EXPECT_EQ(s.partes[0].irrfAReter, dinheiro("50"));
    EXPECT_EQ(s.partes[0].irrfNaoRetido, dinheiro("335.10"));
    EXPECT_EQ(s.partes[1].irrf, dinheiro("2619.55")) << "2.669,55 of the sum less the 50,00 the first bore";
    EXPECT_EQ(s.irrf, dinheiro("2669.55"));
}

// A document whose taxes are settled (another link's month as it was calculated) counts
// as it stands: 3.000,00 that withheld 300,00 of INSS and 20,00 of IRRF, then 4.000,00:
// the INSS of 7.000,00, 781,51, less 300,00; the IRRF of 7.000,00 less the 300,00 + 481,51
// borne: (7.000 - 781,51) x 27,5 % - 908,73 - 46,605 = 754,75, less 20,00.
TEST(ImpostosVinculos, ASettledDocumentCountsAsItStands)
{
    DocumentoVinculo primeiro = documento(1, 1, "11222333", "3000");
    primeiro.inssAssentado = dinheiro("300");
    primeiro.irrfAssentado = dinheiro("20");
    const ImpostosDosVinculos r =
        DivideImpostosVinculos({documento(2, 1, "11222333", "4000"), primeiro}, impostos2026());
    EXPECT_EQ(r.partes[1].inss, dinheiro("300"));
    EXPECT_EQ(r.partes[1].irrf, dinheiro("20"));
    EXPECT_EQ(r.partes[0].inss, dinheiro("481.51"));
    EXPECT_EQ(r.partes[0].irrf, dinheiro("734.75"));
    EXPECT_EQ(r.inss, dinheiro("781.51"));
    EXPECT_EQ(r.irrf, dinheiro("754.75"));
}

// The dependants are the person's: deducted once from one root's sum, whichever link
// records them. 6.000 + 8.000, two dependants of 189,59: (14.000 - 988,09 - 379,18) x
// 27,5 % - 908,73 = 2.565,27; the first link records none in one case and bears 385,10.
TEST(ImpostosVinculos, DependantsDeductedOnceFromOneSourcesSum)
{
    struct Caso {
        const char *nome;
        const char *dep1, *dep2;
        const char *irrf1, *irrf2;
    } casos[] = {
        {"both record them", "379.18", "379.18", nullptr, nullptr},
        {"the second alone records them", "0", "379.18", "385.10", "2180.17"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DocumentoVinculo a = documento(1, 1, "11222333", "6000"), b = documento(2, 1, "11222333", "8000");
        a.dependentes = dinheiro(c.dep1);
        b.dependentes = dinheiro(c.dep2);
        const ImpostosDosVinculos r = DivideImpostosVinculos({a, b}, impostos2026());
        EXPECT_EQ(r.irrf, dinheiro("2565.27"));
        if (c.irrf1) {
            EXPECT_EQ(r.partes[0].irrf, dinheiro(c.irrf1));
            EXPECT_EQ(r.partes[1].irrf, dinheiro(c.irrf2));
        }
    }
}

// The 13th salaries of the person's links, given to the rule on their own: the INSS of
// their sum (art. 28 §7º), the IRRF of one source's 13ths on their sum, without the
// monthly simplified discount. 4.000 + 3.500: INSS of 7.500, 121,575 + 115,3656 +
// 174,1716 + 440,4022 = 851,51: 368,60 + 482,91; IRRF: the first alone (4.000 - 368,60)
// x 15 % - 394,16 = 150,55, taken whole by the reduction; the sum (7.500 - 851,51) x
// 27,5 % - 908,73 = 919,60, no reduction above 7.350,00.
TEST(ImpostosVinculos, TheThirteenthsOfThePersonSummed)
{
    const ImpostosDosVinculos r =
        DivideImpostosVinculos({documento(1, 1, "11222333", "4000", TributacaoIRRF::Decimo),
                                documento(2, 1, "11222333", "3500", TributacaoIRRF::Decimo)},
                               impostos2026());
    EXPECT_EQ(r.partes[0].inss, dinheiro("368.60"));
    EXPECT_EQ(r.partes[1].inss, dinheiro("482.91"));
    EXPECT_EQ(r.inss, dinheiro("851.51"));
    EXPECT_EQ(r.partes[0].irrf, Currency());
    EXPECT_EQ(r.partes[1].irrf, dinheiro("919.60"));
}

// The sums a link's shares rest on, as the header keeps them: equal for equal inputs,
// different when an earlier link's pay changes.
TEST(ImpostosVinculos, TheSumsTextFollowsTheEarlierLinks)
{
    const auto bases = [](const char *primeiro) {
        return DivideImpostosVinculos({documento(1, 1, "11222333", primeiro), documento(2, 1, "11222333", "8000")},
                                      impostos2026())
            .partes[1]
            .bases();
    };
    EXPECT_EQ(bases("6000"), bases("6000"));
    EXPECT_NE(bases("6000"), bases("7000"));
}

// A month's header that pays a vacation is two documents: the vacation, of kind Ferias, as
// the receipt withheld its INSS and income tax, and the month's other pay. Two links of one
// root, 3.000 in the first link's month; the second link's header holds 3.000 of salary and
// 8.000 of vacation whose receipt withheld 739,49 of INSS (988,09 of 11.000 less the first
// link's 248,60) and 1.087,91 of IRRF on the vacation alone: (8.000 - 739,49) x 27,5 % -
// 908,73 = 1.087,9103, no reduction above 7.350,00. The month's income tax is that of
// 3.000 + 3.000 alone: the simplified (6.000 - 607,20) x 27,5 % - 908,73 = 574,29, less
// the reduction 978,62 - 798,87 = 179,75: 394,54, all of it the second link's (the first
// alone owes none). Taking the vacation in with the salary would give (14.000 - 988,09) x
// 27,5 % - 908,73 = 2.669,55 for the root, 1.581,64 more on the second link.
TEST(ImpostosVinculos, AHeadersVacationIsTaxedApartFromTheMonth)
{
    VinculoDoMes v;
    v.matFun = 20;
    v.empresa = 1;
    v.seqCpf = 2;
    v.raizCnpj = QStringLiteral("11222333");
    v.calculado = true;
    v.impostosPendentes = true;  // worked out again, not as it stands
    v.basInss = v.rendIrrf = dinheiro("11000");
    v.inss = dinheiro("739.49");
    v.irrf = dinheiro("1087.91");
    v.basIrrfSemDependentes = dinheiro("11000") - v.inss;
    v.liquido = dinheiro("3000");  // its month's net, the vacation's paid ahead
    v.ferias.baseInss = v.ferias.rendimentoIrrf = v.ferias.baseIrrf = dinheiro("8000");
    v.ferias.inss = dinheiro("739.49");
    v.ferias.irrf = dinheiro("1087.91");

    const std::vector<DocumentoVinculo> doHeader = DocumentosDoMes(v);
    ASSERT_EQ(doHeader.size(), 2u);
    EXPECT_EQ(doHeader[0].tributacao, TributacaoIRRF::Ferias);
    EXPECT_EQ(doHeader[0].irrfAssentado, dinheiro("1087.91")) << "the receipt's income tax stands";
    EXPECT_EQ(doHeader[1].tributacao, TributacaoIRRF::Mensal);
    EXPECT_EQ(doHeader[1].baseInss, dinheiro("3000"));
    EXPECT_EQ(doHeader[1].rendimentoIrrf, dinheiro("3000"));
    EXPECT_EQ(doHeader[1].baseIrrf, dinheiro("3000"));
    EXPECT_EQ(doHeader[1].inssRetido, Currency());
    EXPECT_EQ(doHeader[1].irrfRetido, Currency());

    std::vector<DocumentoVinculo> documentos = doHeader;
    documentos.push_back(documento(1, 1, "11222333", "3000"));
    for (const bool invertido : {false, true}) {
        SCOPED_TRACE(invertido ? "given the first link last" : "given the first link first");
        if (invertido)
            std::reverse(documentos.begin(), documentos.end());
        const ImpostosDosVinculos r = DivideImpostosVinculos(documentos, impostos2026());
        const auto de = [&](int seqCpf, TributacaoIRRF t) {
            for (std::size_t i = 0; i < documentos.size(); ++i)
                if (documentos[i].seqCpf == seqCpf && documentos[i].tributacao == t)
                    return r.partes[i];
            ADD_FAILURE();
            return ParteDoDocumento{};
        };
        EXPECT_EQ(de(1, TributacaoIRRF::Mensal).inss, dinheiro("248.60"));
        EXPECT_EQ(de(2, TributacaoIRRF::Ferias).inss, dinheiro("739.49"));
        EXPECT_EQ(de(2, TributacaoIRRF::Mensal).inssAReter, Currency());
        EXPECT_EQ(r.inss, dinheiro("988.09"));
        EXPECT_EQ(de(1, TributacaoIRRF::Mensal).irrf, Currency());
        EXPECT_EQ(de(2, TributacaoIRRF::Mensal).irrfAReter, dinheiro("394.54"));
        EXPECT_EQ(de(2, TributacaoIRRF::Ferias).irrfAReter, Currency());
        // the person's income tax: the month's sum's plus the vacation's alone
        EXPECT_EQ(r.irrf, dinheiro("1482.45"));
    }
}

// What the last link's net cannot bear is left not withheld, and is told; an earlier
// link's passes to the next one, and a later link not calculated yet will bear it.
// 3.000 + 4.000 of vacation paid ahead whose receipt withheld 368,60: the second owes
// 781,51 - 248,60 = 532,91 and its net bears nothing: 164,31 not withheld. A first link of
// 3.000 with 100,00 of net leaves 148,60 to the second.
TEST(ImpostosVinculos, WhatTheLastLinkCannotBearIsLeftNotWithheld)
{
    const std::vector<DocumentoVinculo> ferias = {
        documento(1, 1, "11222333", "3000"), pagoAntes(documento(2, 1, "11222333", "4000"), "368.60")};
    const ImpostosDosVinculos r = DivideImpostosVinculos(ferias, impostos2026());
    EXPECT_EQ(NaoRetidoAoFim(ferias, r, 1).inss, dinheiro("164.31"));
    EXPECT_EQ(NaoRetidoAoFim(ferias, r, 0).inss, Currency());

    DocumentoVinculo primeiro = documento(1, 1, "11222333", "3000");
    primeiro.liquido = dinheiro("100");
    DocumentoVinculo segundo = documento(2, 1, "11222333", "4000");
    std::vector<DocumentoVinculo> dois = {primeiro, segundo};
    EXPECT_EQ(NaoRetidoAoFim(dois, DivideImpostosVinculos(dois, impostos2026()), 0).inss, Currency());
    dois[1].conhecido = false;
    const ImpostosDosVinculos s = DivideImpostosVinculos(dois, impostos2026());
    EXPECT_EQ(s.partes[0].inssNaoRetido, dinheiro("148.60"));
    EXPECT_EQ(NaoRetidoAoFim(dois, s, 0).inss, Currency()) << "the second bears it once calculated";
    EXPECT_EQ(NaoRetidoAoFim({primeiro}, DivideImpostosVinculos({primeiro}, impostos2026()), 0).inss,
              dinheiro("148.60"));

    // the income tax of another source's group is its own: a later link of another root
    // bears the INSS, not this source's income tax
    DocumentoVinculo rico = documento(1, 1, "11222333", "8000");
    rico.liquido = dinheiro("700");
    const std::vector<DocumentoVinculo> raizes = {rico, documento(2, 2, "44555666", "1000")};
    const ImpostosDosVinculos t = DivideImpostosVinculos(raizes, impostos2026());
    EXPECT_EQ(NaoRetidoAoFim(raizes, t, 0).inss, Currency());
    EXPECT_EQ(NaoRetidoAoFim(raizes, t, 0).irrf, t.partes[0].irrfNaoRetido);
    EXPECT_GT(t.partes[0].irrfNaoRetido, Currency());
}

} // namespace
