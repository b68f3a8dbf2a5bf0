#include "banking/ReciboTerceiro.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency R(const char *v)
{
    return *Currency::parse(QString::fromLatin1(v));
}

TabelaIRRF tabela()
{
    TabelaIRRF t;
    t.faixa = {R("2259.20"), R("2826.65"), R("3751.05"), R("4664.68")};
    t.aliquota = {R("0"), R("7.5"), R("15"), R("22.5"), R("27.5")};
    t.deducao = {R("0"), R("169.44"), R("381.44"), R("662.77"), R("896.00")};
    t.minimo = R("10");
    return t;
}

// The receipt's amounts as the screen works them out: leaving "Bruto", leaving "INSS"
// and saving, each step on what the previous one left.
TEST(ReciboTerceiro, TaxesCapIrrfAndNet)
{
    struct Caso {
        const char *nome;
        const char *bruto, *inssPercen, *issPercen, *maxInss;
        bool saiDoInss;         // the cursor left "INSS" before saving
        const char *inssDigitado;  // INSS typed by hand before leaving it (nullptr: as computed)
        const char *iss, *inss, *ir, *descto, *liquido;
    };
    const std::vector<Caso> casos{
        {"inss e iss pelas aliquotas", "3000", "11", "5", "908.85", true, nullptr, "150", "330", "30.81", "510.81",
         "2489.19"},
        {"inss acima do teto fica no teto", "10000", "11", "2", "908.85", true, nullptr, "200", "908.85",
         "1604.07", "2712.92", "7287.08"},
        {"inss exatamente no teto", "8262.27", "11", "0", "908.85", true, nullptr, "0", "908.85", "1126.19",
         "2035.04", "6227.23"},
        {"produto arredondado ao centavo", "1234.56", "11", "3", "908.85", true, nullptr, "37.04", "135.80", "0",
         "172.84", "1061.72"},
        {"sem sair do inss nao ha irrf", "3000", "11", "5", "908.85", false, nullptr, "150", "330", "0", "480",
         "2520"},
        {"irrf segue o inss digitado", "3000", "11", "5", "908.85", true, "100", "150", "100", "53.56", "303.56",
         "2696.44"},
    };
    for (const Caso &c : casos) {
        ReciboTerceiro r;
        r.bruto = R(c.bruto);
        r.inssPercen = R(c.inssPercen);
        r.issPercen = R(c.issPercen);
        CalculaImpostosRecibo(r, R(c.maxInss));
        if (c.inssDigitado)
            r.inssValor = R(c.inssDigitado);
        if (c.saiDoInss)
            CalculaIRRFRecibo(r, tabela());
        FechaRecibo(r);
        EXPECT_EQ(r.issValor, R(c.iss)) << c.nome;
        EXPECT_EQ(r.inssValor, R(c.inss)) << c.nome;
        EXPECT_EQ(r.irValor, R(c.ir)) << c.nome;
        EXPECT_EQ(r.descto, R(c.descto)) << c.nome;
        EXPECT_EQ(r.liquido, R(c.liquido)) << c.nome;
    }
}

} // namespace

namespace {

// The 2026 table: the simplified discount and the reduction of Lei 15.270/2025.
TabelaIRRF tabela2026()
{
    TabelaIRRF t;
    t.faixa = {R("2428.80"), R("2826.65"), R("3751.05"), R("4664.68")};
    t.aliquota = {R("0"), R("7.5"), R("15"), R("22.5"), R("27.5")};
    t.deducao = {R("0"), R("182.16"), R("394.16"), R("675.49"), R("908.73")};
    t.minimo = R("10");
    t.descontoSimplificado = R("607.20");
    t.reducaoIsento = R("5000");
    t.reducaoMaxima = R("312.89");
    t.reducaoLimite = R("7350");
    t.reducaoConstante = R("978.62");
    t.reducaoPercentual = R("13.3145");
    return t;
}

// The receipt's taxable income is its gross: the simplified discount is weighed against
// the INSS withheld and the reduction measured on the gross (Lei 9.250/1995 arts. 3º-A
// and 4º, worded by Lei 15.270/2025).
TEST(ReciboTerceiro, IrrfOnTheGrossAsTaxableIncome)
{
    // 6.000,00 with 11 % INSS (660,00): the base 5.340,00 is smaller than the simplified
    // 5.392,80; 5.340,00 x 27,5 % - 908,73 = 559,77, less 978,62 - 13,3145 % x 6.000,00
    // = 179,75: 380,02. (Measured on the net base the tax came out 125,16.)
    ReciboTerceiro r;
    r.bruto = R("6000");
    r.inssPercen = R("11");
    CalculaImpostosRecibo(r, R("988.09"));
    EXPECT_EQ(r.inssValor, R("660"));
    CalculaIRRFRecibo(r, tabela2026());
    EXPECT_EQ(r.irValor, R("380.02"));

    // 5.000,00 without INSS: the simplified base 4.392,80, 1.208,02 - 908,73 = 299,29,
    // wholly reduced up to 5.000,00 of income.
    ReciboTerceiro isento;
    isento.bruto = R("5000");
    CalculaImpostosRecibo(isento, R("988.09"));
    CalculaIRRFRecibo(isento, tabela2026());
    EXPECT_EQ(isento.irValor, Currency());
}

} // namespace
