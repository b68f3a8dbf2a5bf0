// The 13th salary of a person with two links (the same CPF), on real Firebird and the 2026
// table: the 13th's INSS on the sum of his 13ths up to the ceiling whatever the employer
// (Lei 8.212/1991 art. 28 I, §5º and §7º), its income tax apart from the month with one
// paying source's 13ths together (Lei 7.713/1988 arts. 7º §1º and 26); the first link
// (SEQCPF 1) alone from the bottom band, the second withholding the tax of the sum less
// what the first withheld. Every order a clerk takes ends with the same figures.
#include "FolhaDoMesFixture.h"

#include "payroll/DecimoTerceiro.h"
#include "payroll/LiberaFolha.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;

namespace {

// The first link is employee 9 of company 1 (SEQCPF 1); the second, employee 20 (SEQCPF 2)
// of company 1 or 2. Both admitted long ago: a whole year's 13th, the salary itself.
// Company 2's CNPJ root is company 1's (11111111, one paying source) or its own (22222222).
//
// Hand figures, INSS 2026: 7,5 % to 1.621,00 (121,575), 9 % to 2.902,84 (115,3656), 12 %
// to 4.354,27 (174,1716), 14 % to 8.475,55, ceiling 988,09. IRRF bands of 2025 (27,5 % -
// 908,73 above 4.664,68; 15 % - 394,16 from 2.826,66 to 3.751,05), the reduction of Lei
// 15.270/2025 on the 13th's own income (all of the tax up to 5.000,00; 978,62 - 13,3145 %
// of the income up to 7.350,00; none above).
//  4.000 + 3.500, one source: INSS(4.000) = 368,5998 -> 368,60; INSS(7.500) = 851,5144, the
//    second 851,5144 - 368,60 = 482,91. IRRF: the first on 3.631,40 x 15 % - 394,16 = 150,55,
//    reduced to 0 (income 4.000); the second on 3.631,40 + 3.017,09 = 6.648,49 x 27,5 % =
//    1.828,3348 - 908,73 = 919,6048 -> 919,60 (income 7.500: no reduction), less 0.
//  the same, two sources: the second's tax on its own 3.017,09: 58,40, reduced to 0.
//  6.000 + 8.000, one source: INSS(6.000) = 641,5144 -> 641,51; the sum at the ceiling
//    988,09, the second 346,58. IRRF: the first 5.358,49 x 27,5 % = 1.473,5848 - 908,73 =
//    564,8548, reduction 978,62 - 798,87 = 179,75: 385,10; the sum 5.358,49 + 7.653,42 =
//    13.011,91 x 27,5 % = 3.578,2752 - 908,73 = 2.669,5452, the second 2.284,45.
//  the same, two sources: the second alone on 7.653,42: 2.104,6905 - 908,73 = 1.195,96.
//  3.500 + 9.000 (the second alone over the ceiling), one source: INSS 308,5998 -> 308,60,
//    the second 988,09 - 308,60 = 679,49. IRRF: the first 3.191,40 x 15 % - 394,16 = 84,55,
//    reduced to 0; the sum 3.191,40 + 8.320,51 = 11.511,91 x 27,5 % = 3.165,7752 - 908,73 =
//    2.257,0452 -> 2.257,05.
//  9.000 + 2.000 (the first alone over the ceiling), one source: the first the ceiling
//    988,09, the second 0. IRRF: the first 8.011,91 x 27,5 % = 2.203,2752 - 908,73 =
//    1.294,55; the sum 10.011,91 x 27,5 % = 2.753,2752 - 908,73 = 1.844,5452 - 1.294,55 =
//    549,9952 -> 550,00.
struct CasoDecimo {
    const char *nome;
    int empresa2;        // the second link's company
    const char *raiz2;   // company 2's CNPJ
    const char *salario1, *salario2;
    const char *inss1, *inss2, *irrf1, *irrf2;
};

const CasoDecimo casosDecimo[] = {
    {"uma empresa, abaixo do teto", 1, "22222222000191", "4000", "3500", "368,60", "482,91", "0,00", "919,60"},
    {"duas empresas da mesma raiz", 2, "11111111000272", "4000", "3500", "368,60", "482,91", "0,00", "919,60"},
    {"duas raízes", 2, "22222222000191", "4000", "3500", "368,60", "482,91", "0,00", "0,00"},
    {"uma empresa, acima do teto", 1, "22222222000191", "6000", "8000", "641,51", "346,58", "385,10", "2284,45"},
    {"duas raízes, acima do teto", 2, "22222222000191", "6000", "8000", "641,51", "346,58", "385,10", "1195,96"},
    {"o segundo sozinho acima do teto", 1, "22222222000191", "3500", "9000", "308,60", "679,49", "0,00", "2257,05"},
    {"o primeiro sozinho acima do teto", 1, "22222222000191", "9000", "2000", "988,09", "0,00", "1294,55", "550,00"},
};

class DecimoVinculos : public FolhaDoMes {
public:
    void SetUp() override
    {
        FolhaDoMes::SetUp();
        sessao().NumTabSalarios = 1;
        rubrica("522", "NNNNNNNNN");
        rubrica("522", "NNNNNNNNN", 2);
        tabela2026();
    }
    // The person's links: 9 (SEQCPF 1, company 1) and 20 (SEQCPF 2), each on a job of its salary.
    void vinculos(const CasoDecimo &k, int primeiro = 9, int segundo = 20)
    {
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = ? WHERE CODIGO = 2"), {QString::fromLatin1(k.raiz2)});
        cargo(QStringLiteral("09009"), 1, k.salario1);
        cargo(QStringLiteral("02002"), k.empresa2, k.salario2);
        empregado(primeiro, QStringLiteral("CLÁUDIO ROCHA"), QStringLiteral("33333333333"), 1, 1);
        empregado(segundo, QStringLiteral("CLÁUDIO ROCHA"), QStringLiteral("33333333333"), k.empresa2, 2);
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET FUNCAO = '09009' WHERE CODIGO = ? AND EMP = 1"), {primeiro});
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET FUNCAO = '02002' WHERE CODIGO = ? AND EMP = ?"),
             {segundo, k.empresa2});
        for (int empresa : {1, 2})
            CriaFolhaDecimo(dados->TOLV.connection(), opcoes(empresa, ParcelaDecimo::Segunda));
    }
    void cargo(const QString &codigo, int empresa, const char *salario)
    {
        exec(QStringLiteral("UPDATE OR INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, SALARIO03) "
                            "VALUES (?, ?, 1, ?) MATCHING (CODIGO, EMPRESA, TABELA)"),
             {codigo, empresa, QVariant::fromValue(*Currency::parse(QString::fromLatin1(salario)))});
    }
    OpcoesDecimo opcoes(int empresa, ParcelaDecimo p)
    {
        OpcoesDecimo o;
        o.empresa = empresa;
        o.ano = 2026;
        o.parcela = p;
        o.referencia = p == ParcelaDecimo::Segunda ? QDate(2026, 12, 31) : QDate(2026, 11, 20);
        o.tabParametros = 1;
        o.tabSalarios = 1;
        return o;
    }
    // "Calcula Um" of the employee in his company's run; what it said of the links.
    QString calcula(int matFun, int empresa, ParcelaDecimo p = ParcelaDecimo::Segunda)
    {
        CalculoDecimo calculo(dados->TOLV.connection(), opcoes(empresa, p));
        calculo.calcula(matFun);
        return calculo.avisosVinculos();
    }
    QString item(int matFun, int empresa, const char *codigo, const QString &chave = QStringLiteral("132026"))
    {
        return Currency::fromVariant(valor(QStringLiteral("SELECT SUM(VALOR) FROM RDEMES WHERE MATFUN = ? AND "
                                                          "EMPRESA = ? AND MESANO = ? AND CODRDE = ?"),
                                           {matFun, empresa, chave, QString::fromLatin1(codigo)}))
            .value_or(Currency())
            .toBrazilianPlain(2);
    }
    Currency liquido(int matFun, int empresa)
    {
        return Currency::fromVariant(valor(QStringLiteral("SELECT LIQUIDO FROM FOLMES WHERE MATFUN = ? AND "
                                                          "EMPRESA = ? AND MESANO = '132026'"),
                                           {matFun, empresa}))
            .value_or(Currency());
    }
    QString marca(int matFun, int empresa)
    {
        return valor(QStringLiteral("SELECT COALESCE(IMPOSTOS_PENDENTES, '-') FROM FOLMES WHERE MATFUN = ? AND "
                                    "EMPRESA = ? AND MESANO = '132026'"),
                     {matFun, empresa})
            .toString()
            .trimmed();
    }
    // The figures of both links, as "inss1 inss2 irrf1 irrf2".
    QString figuras(int empresa2, int primeiro = 9, int segundo = 20)
    {
        return QStringList{item(primeiro, 1, "501"), item(segundo, empresa2, "501"), item(primeiro, 1, "502"),
                           item(segundo, empresa2, "502")}
            .join(QLatin1Char(' '));
    }
    // "Liberar Todos" of a company's run: the employees released.
    int libera(int empresa, const std::vector<int> &matFuns)
    {
        ClientDataSet &fol = *dados->CDS_FolMes;
        fol.close();
        fol.paramByName(QStringLiteral("wmes")).setAsString(QStringLiteral("132026"));
        fol.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
        fol.open();
        LiberacaoFolha liberacao(*dados, *calc);
        return LiberaDecimo(*dados, liberacao, matFuns);
    }
};

TEST_F(DecimoVinculos, EachLinkWithholdsAfterTheEarlierOnesInEveryOrder)
{
    for (const CasoDecimo &k : casosDecimo) {
        for (const bool segundoAntes : {false, true}) {
            SCOPED_TRACE(std::string(k.nome) + (segundoAntes ? ", o segundo antes" : ", o primeiro antes"));
            // each case on the company's rows alone
            for (const char *tabela : {"RDEGERAL", "FOLGERAL", "RDEMES", "FOLMES", "FUNCIONARIOS"})
                exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
            vinculos(k);
            if (segundoAntes) {
                // the second link alone waits for the first: no tax written, marked, said
                const QString aviso = calcula(20, k.empresa2);
                EXPECT_TRUE(aviso.startsWith(QStringLiteral("20 - CLÁUDIO ROCHA: INSS e IRRF do 13º à espera do "
                                                            "vínculo anterior do mesmo CPF, 9 - CLÁUDIO ROCHA "
                                                            "(empresa 1)")))
                    << aviso.toStdString();
                EXPECT_EQ(item(20, k.empresa2, "501") + item(20, k.empresa2, "502"), QStringLiteral("0,000,00"));
                EXPECT_EQ(marca(20, k.empresa2), QStringLiteral("S"));
                EXPECT_EQ(libera(k.empresa2, {20}), 0) << "a waiting link is not released";
            }
            EXPECT_EQ(calcula(9, 1), QString());
            EXPECT_EQ(calcula(20, k.empresa2), QString());
            const QString esperado = QStringList{QString::fromLatin1(k.inss1), QString::fromLatin1(k.inss2),
                                                 QString::fromLatin1(k.irrf1), QString::fromLatin1(k.irrf2)}
                                         .join(QLatin1Char(' '));
            EXPECT_EQ(figuras(k.empresa2), esperado);
            EXPECT_EQ(marca(9, 1), QStringLiteral("-"));
            EXPECT_EQ(marca(20, k.empresa2), QStringLiteral("-"));
            EXPECT_GE(liquido(9, 1), Currency());
            EXPECT_GE(liquido(20, k.empresa2), Currency());
            // calculated again in any order, the same
            EXPECT_EQ(calcula(20, k.empresa2), QString());
            EXPECT_EQ(calcula(9, 1), QString());
            EXPECT_EQ(figuras(k.empresa2), esperado);
            EXPECT_EQ(marca(20, k.empresa2), QStringLiteral("-"));
            EXPECT_EQ(libera(1, {9}) + libera(k.empresa2, {20}), 2) << "both released";
        }
    }
}

// "Calcula Todos" in code order would reach the second link (code 7) before the first (code
// 30): the run takes every first link before the later ones, so one run settles both.
TEST_F(DecimoVinculos, ARunTakesTheFirstLinksBeforeTheLaterOnes)
{
    vinculos(casosDecimo[0], 30, 7);
    const auto r = CalculoDecimo(dados->TOLV.connection(), opcoes(1, ParcelaDecimo::Segunda)).calculaTodos();
    EXPECT_EQ(r.calculados, 2);
    EXPECT_EQ(r.avisosVinculos, QString());
    EXPECT_EQ(figuras(1, 30, 7), QStringLiteral("368,60 482,91 0,00 919,60"));
    EXPECT_EQ(libera(1, {7, 30}), 2);
}

// The first link calculated again with other pay (4.500,00): the second, calculated on the
// first's old figures, is marked and not released until it is calculated again.
//  INSS(4.500) = 431,5144 -> 431,51; INSS(8.000) = 921,5144, the second 490,00. IRRF: the
//  first 4.068,49 x 22,5 % - 675,49 = 239,92, reduced to 0 (income 4.500); the sum
//  4.068,49 + 3.010,00 = 7.078,49 x 27,5 % = 1.946,5848 - 908,73 = 1.037,85.
TEST_F(DecimoVinculos, TheFirstRecalculatedWithOtherPayHoldsTheSecondBack)
{
    vinculos(casosDecimo[0]);
    calcula(9, 1);
    calcula(20, 1);
    cargo(QStringLiteral("09009"), 1, "4500");
    EXPECT_EQ(calcula(9, 1), QStringLiteral("O INSS e o IRRF do 13º de 20 - CLÁUDIO ROCHA (empresa 1) dependem de um "
                                            "vínculo anterior do mesmo CPF calculado depois: calcule-o(s) de novo com "
                                            "\"Calcula Um\"."));
    EXPECT_EQ(marca(20, 1), QStringLiteral("S"));
    prompter->clear();
    EXPECT_EQ(libera(1, {9, 20}), 1);
    EXPECT_TRUE(prompter->messages().contains(TextoDecimoAguardaVinculo + QStringLiteral("20 - CLÁUDIO ROCHA")))
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(calcula(20, 1), QString());
    EXPECT_EQ(marca(20, 1), QStringLiteral("-"));
    EXPECT_EQ(figuras(1), QStringLiteral("431,51 490,00 0,00 1037,85"));
    EXPECT_EQ(libera(1, {20}), 1);
}

// The first instalment withholds neither tax (the 13th's INSS and income tax fall on the
// whole 13th, in December: Lei 4.749/1965 art. 3º; Lei 8.212/1991 art. 28 §7º), for a
// person with links as for anyone; it never waits for the other link.
TEST_F(DecimoVinculos, TheFirstInstalmentWithholdsNothingAndWaitsForNoOne)
{
    vinculos(casosDecimo[3]);
    for (int empresa : {1, 2})
        CriaFolhaDecimo(dados->TOLV.connection(), opcoes(empresa, ParcelaDecimo::Primeira));
    EXPECT_EQ(calcula(20, 1, ParcelaDecimo::Primeira), QString());
    EXPECT_EQ(calcula(9, 1, ParcelaDecimo::Primeira), QString());
    for (int matFun : {9, 20}) {
        EXPECT_EQ(item(matFun, 1, "101", QStringLiteral("142026")), matFun == 9 ? QStringLiteral("3000,00")
                                                                                : QStringLiteral("4000,00"));
        EXPECT_EQ(item(matFun, 1, "501", QStringLiteral("142026")) + item(matFun, 1, "502", QStringLiteral("142026")),
                  QStringLiteral("0,000,00"));
    }
}

// A link ended in the year: its termination paid its 13th share and withheld the share's
// taxes alone (as it stood then). The December run of the other link takes that share
// first, whatever its link's place, and withholds the tax of the two 13ths' sum less what
// the termination withheld: the person's 13th INSS and IRRF in all are those of the sum.
// Figures as above; the share's own taxes, alone:
//  3.500,00: INSS 308,5998 -> 308,60; IRRF 3.191,40 x 15 % - 394,16 = 84,55, reduced to 0.
//  8.000,00: INSS 921,5144 -> 921,51; IRRF 7.078,49 x 27,5 % - 908,73 = 1.037,85.
//  9.000,00: INSS 988,09 (the ceiling); IRRF 8.011,91 x 27,5 % - 908,73 = 1.294,55.
// The run's link:
//  4.000,00 after 3.500,00: INSS 851,51 - 308,60 = 542,91; one source: 919,60 - 0 = 919,60;
//    another root: alone on 4.000 - 542,91 = 3.457,09 x 15 % - 394,16 = 124,40, reduced to 0.
//  6.000,00 after 8.000,00: INSS 988,09 - 921,51 = 66,58; one source: 2.669,55 - 1.037,85 =
//    1.631,70; another root: alone on 6.000 - 66,58 = 5.933,42 x 27,5 % - 908,73 = 722,96,
//    reduction 978,62 - 798,87 = 179,75: 543,21.
//  2.000,00 after 9.000,00 (the share alone over the ceiling): INSS 0; one source 1.844,55 -
//    1.294,55 = 550,00.
TEST_F(DecimoVinculos, TheDecemberRunCountsTheThirteenthShareOfAnEndedLink)
{
    struct Caso {
        const char *nome;
        int empresa2;
        const char *raiz2;
        int encerrado;  // the ended link: 9 (SEQCPF 1, company 1) or 20 (SEQCPF 2)
        const char *salario1, *salario2;
        const char *inssRescisao, *irrfRescisao;  // what the termination withheld on its share
        const char *inss, *irrf;                  // the run's link's 501 and 502
    } casos[] = {
        {"uma empresa, o segundo encerrado", 1, "22222222000191", 20, "4000", "3500", "308.60", "0.00", "542,91",
         "919,60"},
        {"uma empresa, o primeiro encerrado", 1, "22222222000191", 9, "3500", "4000", "308.60", "0.00", "542,91",
         "919,60"},
        {"mesma raiz", 2, "11111111000272", 20, "4000", "3500", "308.60", "0.00", "542,91", "919,60"},
        {"duas raízes", 2, "22222222000191", 20, "4000", "3500", "308.60", "0.00", "542,91", "0,00"},
        {"acima do teto", 2, "11111111000272", 9, "8000", "6000", "921.51", "1037.85", "66,58", "1631,70"},
        {"acima do teto, duas raízes", 2, "22222222000191", 9, "8000", "6000", "921.51", "1037.85", "66,58",
         "543,21"},
        {"o encerrado sozinho acima do teto", 1, "22222222000191", 20, "2000", "9000", "988.09", "1294.55", "0,00",
         "550,00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        for (const char *tabela : {"RDERES", "RESCISOES", "RDEGERAL", "FOLGERAL", "RDEMES", "FOLMES", "FUNCIONARIOS"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '11111111000191' WHERE CODIGO = 1"));
        vinculos({k.nome, k.empresa2, k.raiz2, k.salario1, k.salario2, "", "", "", ""});
        const int empresaEncerrado = k.encerrado == 9 ? 1 : k.empresa2;
        const int outro = k.encerrado == 9 ? 20 : 9, empresaOutro = k.encerrado == 9 ? k.empresa2 : 1;
        const char *decimo = k.encerrado == 9 ? k.salario1 : k.salario2;
        exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SAIDA, STATUS) "
                            "VALUES (?, ?, 1, '062026', '2026-06-20', 1)"),
             {k.encerrado, empresaEncerrado});
        for (const auto &[codigo, valor] :
             {std::pair{"003", decimo}, std::pair{"536", k.inssRescisao}, std::pair{"545", k.irrfRescisao}})
            exec(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, MESANO, CODRDE, VALOR, INCINSS, INCIRRF) "
                                "VALUES (?, ?, 1, '062026', ?, ?, 'S', 'S')"),
                 {k.encerrado, empresaEncerrado, QString::fromLatin1(codigo),
                  QVariant::fromValue(*Currency::parse(QString::fromLatin1(valor)))});
        // the ended link's header, not calculated, is no link to wait for
        EXPECT_EQ(calcula(outro, empresaOutro), QString());
        EXPECT_EQ(item(outro, empresaOutro, "501") + QLatin1Char(' ') + item(outro, empresaOutro, "502"),
                  QString::fromLatin1(k.inss) + QLatin1Char(' ') + QString::fromLatin1(k.irrf));
        EXPECT_GE(liquido(outro, empresaOutro), Currency());
        EXPECT_EQ(marca(outro, empresaOutro), QStringLiteral("-"));
        EXPECT_EQ(libera(empresaOutro, {outro}), 1);
    }
}

} // namespace
