// The monthly calculation of one employee run whole (earnings, deductions and taxes) on
// real Firebird, in the cases where pay came out wrong: the income tax of 2026 (the
// simplified discount and the reduction), items kept in cents so that they add up to the
// net, overtime of salary levels 7 to 12, the length-of-service allowance and the fixed
// items of a leave paid for the days worked and the leave days, and formula items
// prorated once.
#include "ItensMesFixture.h"

#include "data/ParametrosSistema.h"
#include "payroll/CalculoFolha.h"
#include "payroll/CalculoMes.h"
#include "payroll/FuncCalc.h"
#include "payroll/Vinculos.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::dinheiro;
using zuzaz::test::MesDoFuncionario;

namespace {

class MesCalculado : public MesDoFuncionario {
public:
    std::unique_ptr<TFuncCalc_DM> calc;

    void SetUp() override
    {
        MesDoFuncionario::SetUp();
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, PG31DIASADM, EXTR110, EXTR125, VTPROPFERIAS, TABPARAMETROS) "
                            "VALUES (1, 0, 50, 100, 'S', 1)"));
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, SALARIO03) VALUES ('01001', 1, 1, 3000)"));
        for (const char *codigo : {"101", "105", "110", "150", "160"})
            rubrica(codigo, "SSSNNNNSS");
        for (const char *codigo : {"501", "502"})
            rubrica(codigo, "NNNNNNNNN");
        exec(QStringLiteral("UPDATE TABREMDESC SET EXTRA = 'S' WHERE CODIGO = '101'"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2020-05-04', PROLABORE = '101', JORNADA = 220, "
                            "PGDSR = 0, CODAFT = 0, CSINDICAL = 1, CODCON = 1, DEPIR = 0 WHERE CODIGO = 7 AND EMP = 1"));
        // The table of 2026: INSS tiers up to 8475,55; the IRRF bands in force since May
        // 2025, 189,59 a dependant, the simplified discount of 607,20 and the reduction
        // (up to 5000,00 of income at most 312,89; up to 7350,00, 978,62 less 13,3145 %).
        exec(QStringLiteral(
            "INSERT INTO TABPARAMETROS (NUMERO, DATAINI, FAIXA1INSS, FAIXA2INSSF, FAIXA3INSSF, FAIXA4INSSF, "
            "ALQINSS1, ALQINSS2, ALQINSS3, ALQINSS4, MAXINSS, MAXIRRF, FAIXA1IRRF, ALQ1IRRF, DEDUC1IRRF, "
            "FAIXA2IRRFF, ALQ2IRRF, DEDUC2IRRF, FAIXA3IRRFF, ALQ3IRRF, DEDUC3IRRF, FAIXA4IRRFI, FAIXA4IRRFF, "
            "ALQ4IRRF, DEDUC4IRRF, FAIXA5IRRF, ALQ5IRRF, DEDUC5IRRF, DEDDEP, DESCSIMPIRRF, REDIRRFISENTO, "
            "REDIRRFMAX, REDIRRFLIMITE, REDIRRFCONST, REDIRRFPERC, AUX_CRECHE, VLALIMENT, PERCENALIMENT) "
            "VALUES (1, '2026-01-01', 1621, 2902.84, 4354.27, 8475.55, 7.5, 9, 12, 14, 988.09, 10, 2428.80, 0, 0, "
            "2826.65, 7.5, 182.16, 3751.05, 15, 394.16, 3751.06, 4664.68, 22.5, 675.49, 4664.69, 27.5, 908.73, "
            "189.59, 607.20, 5000, 312.89, 7350, 978.62, 13.3145, 0, 10, 20)"));
    }
    void salario(const char *valor)
    {
        exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = ?"), {QVariant::fromValue(dinheiro(valor))});
    }
    void ocorrencia(int codigo, int diasPg, int diasPgAft)
    {
        exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, STATUS, DIAS_PG, DIAS_PGAFT) "
                            "VALUES (7, 1, ?, '2026-02-10', 0, ?, ?)"),
             {codigo, diasPg, diasPgAft});
    }
    // A fixed item of the employee; INCIDE 'D' values it by its formula.
    void fixo(const char *codrde, const char *tiprde, const char *incide, const char *valrde)
    {
        exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, NUMVEZ, OCORRE) "
                            "VALUES (7, 1, ?, ?, ?, ?, 0, 999)"),
             {QString::fromLatin1(codrde), QString::fromLatin1(tiprde), QString::fromLatin1(incide),
              QVariant::fromValue(dinheiro(valrde))});
    }
    // A new month: no item, no occurrence, no fixed item, the datasets read afresh.
    void limpa()
    {
        for (const char *tabela : {"RDEMES", "OCORRENCIAS", "RDEFIXAS", "EXTMES"})
            exec(QStringLiteral("DELETE FROM %1 WHERE EMPRESA = 1").arg(QString::fromLatin1(tabela)));
        dados->CDS_Parametros->close();
        dados->CDS_TabRde->close();
    }
    CalculoMes::Fim calcula()
    {
        abreMes(7);
        ClientDataSet &p = *dados->CDS_Parametros;
        if (!p.active())
            p.open();
        p.setIndexFieldNames(QStringLiteral("NUMERO"));
        EXPECT_TRUE(p.findKey({1}));
        CalculoMes c(*dados, *calc);
        return c.CalcNovo();
    }
    // The item's value as text, "-" when there is none.
    QString valorItem(const char *codigo, int tiporde = 0)
    {
        const QVariant v = colunaItem("VALOR", codigo, tiporde);
        return v.isValid() ? Currency::fromVariant(v)->toBrazilianPlain() : QStringLiteral("-");
    }
};

TEST_F(MesCalculado, IncomeTaxOf2026)
{
    struct Caso {
        const char *nome;
        const char *salario;
        int dependentes;
        bool regras2026;  // the row has the simplified discount and the reduction
        const char *inss;
        const char *irrf;
    } casos[] = {
        {"3.036,00: exempt once the simplified discount is taken", "3036", 0, true, "252,92", "-"},
        {"4.000,00 without dependants: nothing withheld (150,55 by the bands alone)", "4000", 0, true, "368,60", "-"},
        {"5.000,00: the table's 312,89 wholly reduced", "5000", 0, true, "501,51", "-"},
        // 5358,49 x 27,5 % - 908,73 = 564,8548, less 978,62 - 13,3145 % of 6000,00 = 179,75
        {"6.000,00 without dependants: 385,10, not 564,85", "6000", 0, true, "641,51", "385,10"},
        // 6000 - 641,51 - 2 x 189,59 = 4979,31: the legal deductions beat the discount
        {"6.000,00 with two dependants: 460,58 less 179,75", "6000", 2, true, "641,51", "280,83"},
        {"7.607,20: above 7.350,00, the bands' tax whole", "7607.20", 0, true, "866,52", "944,96"},
        {"a 2025 row: 4.000,00 withholds 150,55 as before", "4000", 0, false, "368,60", "150,55"},
    };
    for (const Caso &c : casos) {
        limpa();
        salario(c.salario);
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET DEPIR = ? WHERE CODIGO = 7 AND EMP = 1"), {c.dependentes});
        exec(c.regras2026 ? QStringLiteral("UPDATE TABPARAMETROS SET DESCSIMPIRRF = 607.20, REDIRRFISENTO = 5000, "
                                           "REDIRRFMAX = 312.89, REDIRRFLIMITE = 7350, REDIRRFCONST = 978.62, "
                                           "REDIRRFPERC = 13.3145")
                          : QStringLiteral("UPDATE TABPARAMETROS SET DESCSIMPIRRF = NULL, REDIRRFISENTO = NULL, "
                                           "REDIRRFMAX = NULL, REDIRRFLIMITE = NULL, REDIRRFCONST = NULL, "
                                           "REDIRRFPERC = NULL"));
        EXPECT_EQ(calcula(), CalculoMes::Fim::Continua) << c.nome;
        EXPECT_EQ(valorItem("101"), dinheiro(c.salario).toBrazilianPlain()) << c.nome;
        EXPECT_EQ(valorItem("501"), QString::fromLatin1(c.inss)) << c.nome;
        EXPECT_EQ(valorItem("502"), QString::fromLatin1(c.irrf)) << c.nome;
    }
}

TEST_F(MesCalculado, IncomeTaxOfTwoLinksOfThePerson)
{
    // The person's first link (8, SEQCPF 1) of the same company, released, earned 2000,00
    // of taxable income and withheld 150,00 of INSS on no INSS base: this later link (7,
    // SEQCPF 2) withholds the INSS on 4000,00 + 0, 368,60, less those 150,00: 218,60. With
    // this month's 4000,00 the entity pays the person 6000,00, taxed together (Lei
    // 7.713/1988 art. 7º §1º), and the INSS of both links (368,60) below the simplified
    // discount.
    funcionario(8, QStringLiteral("ANA OUTRO VINCULO"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '11122233396' WHERE CODIGO IN (7, 8) AND EMP = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET SEQCPF = IIF(CODIGO = 8, 1, 2) WHERE CODIGO IN (7, 8) AND EMP = 1"));
    cabecalho(8, 1, 2);
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCIRRF) "
                        "VALUES (8, 1, '032026', '101', 0, 0, 2000, 'S')"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCIRRF) "
                        "VALUES (8, 1, '032026', '501', 0, 0, 150, 'N')"));
    salario("4000");
    calcula();
    // (6000,00 - 607,20) x 27,5 % - 908,73 = 574,29, less the reduction of 179,75:
    // 394,54 for the entity; the first link alone (2.000,00) owes none, so this link
    // withholds it all
    EXPECT_EQ(valorItem("501"), QStringLiteral("218,60"));
    EXPECT_EQ(valorItem("502"), QStringLiteral("394,54"));
}

// Two links of one person (the same CPF): employee 7 of company 1 and employee 8, of
// company 1 too (one legal entity) or of company 2 (another CNPJ root). The table of 2026.
class DoisVinculos : public MesCalculado {
public:
    void SetUp() override
    {
        MesCalculado::SetUp();
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '11222333000181' WHERE CODIGO = 1"));
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, PG31DIASADM, EXTR110, EXTR125, VTPROPFERIAS, TABPARAMETROS, "
                            "CNPJ) VALUES (2, 0, 50, 100, 'S', 1, '44555666000199')"));
        for (const char *codigo : {"101", "105", "110", "150", "160"})
            rubrica(codigo, "SSSNNNNSS", 2);
        for (const char *codigo : {"501", "502"})
            rubrica(codigo, "NNNNNNNNN", 2);
        exec(QStringLiteral("UPDATE TABREMDESC SET EXTRA = 'S' WHERE CODIGO = '101'"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '11122233396' WHERE CODIGO = 7 AND EMP = 1"));
    }
    // The second link: employee 8 of the company with its own job's salary.
    void segundoVinculo(int empresa, const char *salario)
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, FUNCAO, NIVSAL, TIPO_SALARIO, JORNADA, CPF, "
                            "ADMISSAO, PROLABORE, PGDSR, CODAFT, CSINDICAL, CODCON, DEPIR) VALUES (8, ?, 'ANA SEGUNDO', "
                            "'02002', 3, 1, 220, '11122233396', '2021-02-01', '101', 0, 0, 1, 1, 0)"),
             {empresa});
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, SALARIO03) VALUES ('02002', ?, 1, ?)"),
             {empresa, QVariant::fromValue(dinheiro(salario))});
        cabecalho(8, empresa);
    }
    // The month started again: no item, no second link, the first link's salary.
    void recomeca(const char *salario7)
    {
        exec(QStringLiteral("DELETE FROM RDEMES"));
        exec(QStringLiteral("DELETE FROM FOLMES WHERE MATFUN = 8"));
        exec(QStringLiteral("DELETE FROM CARGOSSALARIOS WHERE CODIGO = '02002'"));
        exec(QStringLiteral("DELETE FROM FUNCIONARIOS WHERE CODIGO = 8"));
        exec(QStringLiteral("UPDATE FOLMES SET STATUS = 0, IMPOSTOS_PENDENTES = NULL, BASES_VINCULOS = NULL"));
        salario(salario7);
    }
    // One link calculated as "Calcular Um" does, in its company.
    void calculaVinculo(int matfun, int empresa)
    {
        sessao().CodEmpresa = empresa;
        ClientDataSet &fol = *dados->CDS_FolMes;
        fol.close();
        fol.paramByName(QStringLiteral("WMES")).setAsString(QStringLiteral("032026"));
        fol.paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
        fol.open();
        ASSERT_TRUE(fol.locate(QStringLiteral("MATFUN"), {matfun}));
        AbreFuncionario(*dados);
        ClientDataSet &cal = *dados->CDS_Calend;
        cal.close();
        cal.paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
        cal.open();
        dados->CDS_TabRde->close();
        ClientDataSet &p = *dados->CDS_Parametros;
        if (!p.active())
            p.open();
        p.setIndexFieldNames(QStringLiteral("NUMERO"));
        ASSERT_TRUE(p.findKey({1}));
        CalculoMes c(*dados, *calc);
        c.CalcNovo();
        sessao().CodEmpresa = 1;
    }
    // The month's items of a receipt deducted from the month's net (DESC_FERIAS).
    void descontaFerias()
    {
        rubrica("133", "SSSNNNNSS");
        rubrica("521", "NNNNNNNNN");
        exec(QStringLiteral("INSERT INTO PAR_SISTEMA (PAR_ID, PAR_VALOR) VALUES (?, 'S')"),
             {ChaveParametro(QStringLiteral("DESC_FERIAS"))});
    }
    // The month started again with the first link at salario7 and the second (8, company 1,
    // 4.000,00) on vacation the whole of March, its receipt paid ahead withholding 368,60:
    // the INSS of its 4.000,00 alone.
    void mesDeFeriasDoSegundo(const char *salario7)
    {
        recomeca(salario7);
        segundoVinculo(1, "4000");
        exec(QStringLiteral("DELETE FROM RDEFER"));
        exec(QStringLiteral("DELETE FROM RECFER"));
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, DIAS01, MESPER1, DIASTRAB_INI, "
                            "SITREC) VALUES (8, 1, '2026-03-01', '2026-03-30', 30, '032026', 0, 2)"));
        for (const auto &[codigo, v] : {std::pair{"101", "4000"}, std::pair{"506", "368.60"}})
            exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) "
                                "VALUES (8, 1, '2026-03-01', ?, ?)"),
                 {QString::fromLatin1(codigo), QVariant::fromValue(dinheiro(v))});
    }
    QString imposto(const char *codigo, int matfun, int empresa)
    {
        const QVariant v = valor(QStringLiteral("SELECT VALOR FROM RDEMES WHERE MATFUN = ? AND EMPRESA = ? "
                                                "AND MESANO = '032026' AND CODRDE = ? AND TIPORDE = 0"),
                                 {matfun, empresa, QString::fromLatin1(codigo)});
        return v.isValid() ? Currency::fromVariant(v)->toBrazilianPlain() : QStringLiteral("-");
    }
};

// The INSS of 2026 on the sum of both links' pay, up to the ceiling (EC 103/2019 art. 28;
// Lei 8.212/1991 art. 28 I and §5º), in the order of the links (7 first, 8 second: one
// SEQCPF, then company and code): 7 withholds on its own pay, 8 the INSS of the sum less
// 7's; the IRRF of one legal entity likewise on the sum of what it pays, of two entities
// each on its own (Lei 7.713/1988 art. 7º §1º). The same figures whichever link is
// calculated first and whether the other is released; 8 calculated before 7 writes neither
// tax and says so, and 7 calculated then names 8 to be calculated again.
//
// INSS: 3.000,00: 121,575 + 115,3656 + 11,6592 = 248,60; 5.000,00: 501,51 (8: 252,91);
//   6.000,00: 641,51; 14.000,00 and 10.000,00: the ceiling 988,09 (8: 346,58; 8 after
//   9.000,00 alone over the ceiling: nothing).
// IRRF, 7 on 6.000,00 alone: (6.000 - 641,51) x 27,5 % - 908,73 = 564,8548, less the
//   reduction 978,62 - 13,3145 % x 6.000 = 179,75: 385,10;
//   one entity, 14.000,00: (14.000 - 988,09) x 27,5 % - 908,73 = 2.669,55, 8: 2.284,45;
//   two entities, 8 on 8.000,00 alone: the simplified (8.000 - 607,20) x 27,5 % - 908,73 =
//   1.124,29.
// Under the ceiling (3.000 + 2.000) the income tax of either layout is nil (the 2026
// reduction), so the INSS alone is checked; 9.000 + 1.000 likewise for the INSS.
TEST_F(DoisVinculos, InssAndIrrfInTheLinksOrderWhateverTheClerksOrder)
{
    struct Caso {
        const char *nome;
        int empresa8;
        const char *salario7, *salario8;
        const char *inss7, *inss8, *irrf7, *irrf8;
    } casos[] = {
        {"one company, under the ceiling", 1, "3000", "2000", "248,60", "252,91", "-", "-"},
        {"two companies, under the ceiling", 2, "3000", "2000", "248,60", "252,91", "-", "-"},
        {"one company, over the ceiling", 1, "6000", "8000", "641,51", "346,58", "385,10", "2284,45"},
        {"two companies, over the ceiling", 2, "6000", "8000", "641,51", "346,58", "385,10", "1124,29"},
        {"one company, the first link alone over the ceiling", 1, "9000", "1000", "988,09", "-", nullptr, nullptr},
        {"two companies, the first link alone over the ceiling", 2, "9000", "1000", "988,09", "-", nullptr, nullptr},
    };
    for (const Caso &c : casos) {
        for (const bool oitoPrimeiro : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (oitoPrimeiro ? ", 8 calculated first" : ", 7 calculated first"));
            recomeca(c.salario7);
            segundoVinculo(c.empresa8, c.salario8);
            auto confere = [&](const char *quando) {
                SCOPED_TRACE(quando);
                EXPECT_EQ(imposto("501", 7, 1), QString::fromLatin1(c.inss7));
                EXPECT_EQ(imposto("501", 8, c.empresa8), QString::fromLatin1(c.inss8));
                if (c.irrf7) {
                    EXPECT_EQ(imposto("502", 7, 1), QString::fromLatin1(c.irrf7));
                    EXPECT_EQ(imposto("502", 8, c.empresa8), QString::fromLatin1(c.irrf8));
                }
            };

            prompter->clear();
            if (oitoPrimeiro) {
                // the second link before the first: nothing is guessed
                calculaVinculo(8, c.empresa8);
                EXPECT_EQ(imposto("501", 8, c.empresa8), QStringLiteral("-"));
                EXPECT_EQ(imposto("502", 8, c.empresa8), QStringLiteral("-"));
                ASSERT_EQ(prompter->messages().size(), 1);
                EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("o outro vínculo do mesmo CPF, 7 - ANA")))
                    << prompter->messages()[0].toStdString();
                EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("ainda não foi calculado neste mês")));
                // the first link, final on its own; the second is named to be calculated again
                prompter->clear();
                calculaVinculo(7, 1);
                EXPECT_EQ(imposto("501", 7, 1), QString::fromLatin1(c.inss7));
                ASSERT_EQ(prompter->messages().size(), 1);
                EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("O INSS e o IRRF de 8 - ANA")))
                    << prompter->messages()[0].toStdString();
                prompter->clear();
                calculaVinculo(8, c.empresa8);
            } else {
                // the first link alone is final: its figures never wait for the second
                calculaVinculo(7, 1);
                EXPECT_EQ(imposto("501", 7, 1), QString::fromLatin1(c.inss7));
                calculaVinculo(8, c.empresa8);
            }
            EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
            confere("both calculated");
            // the record of the CPF's month holds both taxes of both links, the last one
            // calculated included
            const auto v = exec(QStringLiteral("SELECT INSS, IRRF FROM VINCULOS WHERE CPF = '11122233396'"));
            ASSERT_EQ(v.rows.size(), 1u);
            const auto somas = exec(QStringLiteral("SELECT SUM(INSS), SUM(IRRF) FROM FOLMES WHERE MATFUN IN (7, 8)"));
            EXPECT_EQ(Currency::fromVariant(v.rows[0][0]), Currency::fromVariant(somas.rows[0][0]));
            EXPECT_EQ(Currency::fromVariant(v.rows[0][1]), Currency::fromVariant(somas.rows[0][1]));
            if (c.irrf7 && QByteArray(c.irrf7) != "-")
                EXPECT_GT(Currency::fromVariant(v.rows[0][1]).value_or(Currency()),
                          *Currency::parseBrazilian(QString::fromLatin1(c.irrf7)));

            // either released: the other calculated again gives the same, saying nothing
            for (const std::pair<int, int> liberado : {std::pair(7, 1), std::pair(8, c.empresa8)}) {
                exec(QStringLiteral("UPDATE FOLMES SET STATUS = 0"));
                exec(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = ? AND EMPRESA = ?"),
                     {liberado.first, liberado.second});
                prompter->clear();
                if (liberado.first == 7)
                    calculaVinculo(8, c.empresa8);
                else
                    calculaVinculo(7, 1);
                confere(liberado.first == 7 ? "7 released, 8 again" : "8 released, 7 again");
                EXPECT_TRUE(prompter->messages().isEmpty())
                    << prompter->messages().join(QLatin1Char('\n')).toStdString();
            }
        }
    }
}

// The dependants are the person's: links of one legal entity taxed on their sum deduct
// them once, whichever link records them and whichever is calculated first (Lei
// 9.250/1995 art. 4º III); links of two entities each deduct the dependants they record.
// 6.000 + 8.000 (INSS 641,51 + 346,58), two dependants of 189,59:
//   7 recording them: (6.000 - 641,51 - 379,18) x 27,5 % - 908,73 = 460,5802, less the
//     reduction 179,75: 280,83; without them 385,10;
//   one entity: (14.000 - 988,09 - 379,18) x 27,5 % - 908,73 = 2.565,27 in all, 8 the rest:
//     2.284,44 after 280,83, 2.180,17 after 385,10. Counting them on both links would
//     deduct 758,36 and withhold 2.461,00 in all.
//   two entities: 8 on (8.000 - 346,58 - 379,18) x 27,5 % - 908,73 = 1.091,69.
TEST_F(DoisVinculos, DependantsDeductedOnceFromTheEntitysSum)
{
    struct Caso {
        const char *nome;
        int empresa8, dependentes7, dependentes8;
        const char *irrf7, *irrf8;
    } casos[] = {
        {"one entity, both links record them", 1, 2, 2, "280,83", "2284,44"},
        {"one entity, the first link alone records them", 1, 2, 0, "280,83", "2284,44"},
        {"one entity, the second link alone records them", 1, 0, 2, "385,10", "2180,17"},
        {"two entities, each deducts its own", 2, 2, 2, "280,83", "1091,69"},
    };
    for (const Caso &c : casos) {
        for (const bool oitoPrimeiro : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (oitoPrimeiro ? ", 8 calculated first" : ", 7 calculated first"));
            recomeca("6000");
            segundoVinculo(c.empresa8, "8000");
            exec(QStringLiteral("UPDATE FUNCIONARIOS SET DEPIR = ? WHERE CODIGO = 7 AND EMP = 1"), {c.dependentes7});
            exec(QStringLiteral("UPDATE FUNCIONARIOS SET DEPIR = ? WHERE CODIGO = 8"), {c.dependentes8});
            const std::pair<int, int> um = oitoPrimeiro ? std::pair(8, c.empresa8) : std::pair(7, 1);
            const std::pair<int, int> outro = oitoPrimeiro ? std::pair(7, 1) : std::pair(8, c.empresa8);
            calculaVinculo(um.first, um.second);
            calculaVinculo(outro.first, outro.second);
            calculaVinculo(um.first, um.second);
            EXPECT_EQ(imposto("501", 7, 1), QStringLiteral("641,51"));
            EXPECT_EQ(imposto("501", 8, c.empresa8), QStringLiteral("346,58"));
            EXPECT_EQ(imposto("502", 7, 1), QString::fromLatin1(c.irrf7));
            EXPECT_EQ(imposto("502", 8, c.empresa8), QString::fromLatin1(c.irrf8));
        }
    }
}

// The first link calculated again with other pay changes the sums the second link's
// shares rest on: the second is named and held back from release until it is calculated
// again, and then the shares add up to the INSS of the new sum; with the second already
// released the first's calculation is refused. Calculated again with the same pay, nothing
// is held; the second calculated again with other pay never holds the first.
// 6.000 + 8.000, then the first at 7.000: 7.000 alone 781,51, the ceiling 988,09 of
// 15.000: 8: 206,58.
TEST_F(DoisVinculos, TheFirstLinkCalculatedAgainWithOtherPayHoldsTheSecondBack)
{
    auto pendente = [&](int matfun, int empresa) {
        return valor(QStringLiteral("SELECT COALESCE(IMPOSTOS_PENDENTES, '') FROM FOLMES WHERE MATFUN = ? "
                                    "AND EMPRESA = ? AND MESANO = '032026'"),
                     {matfun, empresa})
            .toString()
            .trimmed();
    };
    struct Caso {
        const char *nome;
        int empresa8;
        bool oitoLiberado;
    } casos[] = {{"one entity", 1, false}, {"two entities", 2, false}, {"the second released", 1, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca("6000");
        segundoVinculo(c.empresa8, "8000");
        calculaVinculo(7, 1);
        calculaVinculo(8, c.empresa8);
        ASSERT_EQ(imposto("501", 8, c.empresa8), QStringLiteral("346,58"));

        // the same pay again: nothing to say, nobody held
        prompter->clear();
        calculaVinculo(7, 1);
        EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(pendente(8, c.empresa8), QString());

        // the second with other pay: the first is never held
        exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 10000 WHERE CODIGO = '02002'"));
        calculaVinculo(8, c.empresa8);
        EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(pendente(7, 1), QString());
        exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 8000 WHERE CODIGO = '02002'"));
        calculaVinculo(8, c.empresa8);

        if (c.oitoLiberado)
            exec(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = 8"));
        exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 7000 WHERE CODIGO <> '02002'"));
        prompter->clear();
        if (c.oitoLiberado) {
            // released, the second cannot be held back: the first's calculation is refused
            // (the run rolls it back)
            try {
                calculaVinculo(7, 1);
                ADD_FAILURE() << "the first link's calculation went through";
            } catch (const RecusaCalculo &e) {
                EXPECT_EQ(e.mensagem(), TextoVinculoPosteriorLiberado(QStringLiteral("8 - ANA SEGUNDO (empresa 1)")));
            }
            sessao().CodEmpresa = 1;
            EXPECT_EQ(pendente(8, c.empresa8), QString());
            continue;
        }
        calculaVinculo(7, 1);
        EXPECT_EQ(imposto("501", 7, 1), QStringLiteral("781,51"));
        ASSERT_EQ(prompter->messages().size(), 1);
        EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("O INSS e o IRRF de 8 - ")))
            << prompter->messages()[0].toStdString();
        EXPECT_EQ(pendente(8, c.empresa8), QStringLiteral("S"));
        EXPECT_EQ(pendente(7, 1), QString());

        prompter->clear();
        calculaVinculo(8, c.empresa8);
        EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(imposto("501", 8, c.empresa8), QStringLiteral("206,58"));
        EXPECT_EQ(pendente(7, 1), QString());
        EXPECT_EQ(pendente(8, c.empresa8), QString());
    }
}

// The second link's month pays a vacation: its header holds the receipt's items (item 133
// and the receipt's INSS and IRRF, of kind 1) beside the month's salary. The vacation's
// income tax is the receipt's, on the vacation alone (RIR/2018 art. 682); the month's
// income tax of one legal entity is taken on the links' month pay alone (Lei 7.713/1988
// art. 7º §1º), never with the vacation in it. Both links in one company or in two
// companies of one CNPJ root, in the clerk's orders.
// First 3.000,00 in company 1; second 9.000,00, 10 days worked (3.000,00) and 20 days of
// vacation from 11/03: 6.000,00 + 2.000,00 of the third, 8.000,00. INSS of 3.000,00:
// 248,60; the receipt, after the first link: the ceiling 988,09 of 11.000,00 less 248,60 =
// 739,49; its IRRF: (8.000 - 739,49) x 27,5 % - 908,73 = 1.087,91 (no reduction above
// 7.350,00). The month's other pay of the second: the ceiling less 248,60 + 739,49: 0,00;
// the IRRF of 3.000 + 3.000: the simplified (6.000 - 607,20) x 27,5 % - 908,73 = 574,29,
// less the reduction 978,62 - 13,3145 % x 6.000 = 179,75: 394,54, the first's alone being
// nil. The person's IRRF: 394,54 + 1.087,91 = 1.482,45 (with the vacation summed in, the
// second link would withhold 2.669,55 - 1.087,91 = 1.581,64).
// The first calculated again at 5.000,00: INSS 501,51, its IRRF nil (the simplified
// 4.392,80 x 22,5 % - 675,49 = 312,89, reduced whole); the second gives back 988,09 -
// 501,51 - 739,49 = -252,91 (the receipt withheld it on the first's old pay) and its
// month's IRRF is that of 5.000 + 3.000 less the INSS they bear (501,51 - 252,91 =
// 248,60, below the simplified 607,20): 7.392,80 x 27,5 % - 908,73 = 1.124,29. The
// vacation's stands as the receipt withheld it.
TEST_F(DoisVinculos, AVacationInTheMonthIsTaxedApartFromTheLinksMonthPay)
{
    // company 2 a branch of company 1's legal entity
    exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '11222333000262' WHERE CODIGO = 2"));
    for (const int empresa : {1, 2}) {
        rubrica("133", "SSSNNNNSS", empresa);
        rubrica("521", "NNNNNNNNN", empresa);
    }
    exec(QStringLiteral("INSERT INTO PAR_SISTEMA (PAR_ID, PAR_VALOR) VALUES (?, 'S')"),
         {ChaveParametro(QStringLiteral("DESC_FERIAS"))});
    const auto soma = [this](const char *sql) {
        return Currency::fromVariant(valor(QString::fromLatin1(sql))).value_or(Currency()).toBrazilianPlain();
    };
    enum class Ordem { PrimeiroAntes, SegundoAntes, PrimeiroDeNovo };
    struct Caso {
        const char *nome;
        int empresa8;
        Ordem ordem;
        const char *inss7, *inss8, *irrf8, *irrfPessoa;
    } casos[] = {
        {"one company, the first link first", 1, Ordem::PrimeiroAntes, "248,60", "-", "394,54", "1482,45"},
        {"one company, the second link first", 1, Ordem::SegundoAntes, "248,60", "-", "394,54", "1482,45"},
        {"one company, the first calculated again with other pay", 1, Ordem::PrimeiroDeNovo, "501,51", "-252,91",
         "1124,29", "2212,20"},
        {"one root, the first link first", 2, Ordem::PrimeiroAntes, "248,60", "-", "394,54", "1482,45"},
        {"one root, the second link first", 2, Ordem::SegundoAntes, "248,60", "-", "394,54", "1482,45"},
        {"one root, the first calculated again with other pay", 2, Ordem::PrimeiroDeNovo, "501,51", "-252,91",
         "1124,29", "2212,20"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca("3000");
        segundoVinculo(c.empresa8, "9000");
        exec(QStringLiteral("DELETE FROM RDEFER"));
        exec(QStringLiteral("DELETE FROM RECFER"));
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, DIAS01, MESPER1, DIASTRAB_INI, "
                            "LIQU01, SITREC) VALUES (8, ?, '2026-03-11', '2026-03-30', 20, '032026', 10, 6172.60, 2)"),
             {c.empresa8});
        for (const auto &[codigo, v] : {std::pair{"101", "6000"}, std::pair{"105", "2000"},
                                        std::pair{"506", "739.49"}, std::pair{"502", "1087.91"}})
            exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) "
                                "VALUES (8, ?, '2026-03-11', ?, ?)"),
                 {c.empresa8, QString::fromLatin1(codigo), QVariant::fromValue(dinheiro(v))});
        if (c.ordem == Ordem::SegundoAntes)
            calculaVinculo(8, c.empresa8);
        calculaVinculo(7, 1);
        calculaVinculo(8, c.empresa8);
        if (c.ordem == Ordem::PrimeiroDeNovo) {
            EXPECT_EQ(imposto("502", 8, c.empresa8), QStringLiteral("394,54"));
            exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 5000 WHERE CODIGO <> '02002'"));
            calculaVinculo(7, 1);
            calculaVinculo(8, c.empresa8);
        }
        EXPECT_EQ(imposto("501", 7, 1), QString::fromLatin1(c.inss7));
        EXPECT_EQ(imposto("502", 7, 1), QStringLiteral("-"));
        EXPECT_EQ(imposto("501", 8, c.empresa8), QString::fromLatin1(c.inss8));
        EXPECT_EQ(imposto("502", 8, c.empresa8), QString::fromLatin1(c.irrf8));
        // the receipt's taxes stand in the header as it withheld them
        EXPECT_EQ(soma("SELECT SUM(VALOR) FROM RDEMES WHERE MATFUN = 8 AND CODRDE = '502' AND TIPORDE = 1"),
                  QStringLiteral("1087,91"));
        EXPECT_EQ(soma("SELECT SUM(IRRF) FROM FOLMES WHERE MATFUN IN (7, 8)"), QString::fromLatin1(c.irrfPessoa));
        EXPECT_EQ(soma("SELECT SUM(INSS) FROM FOLMES WHERE MATFUN IN (7, 8)"), QStringLiteral("988,09"));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MATFUN IN (7, 8) AND (LIQUIDO < 0 OR "
                                       "IMPOSTOS_PENDENTES IS NOT NULL)"))
                      .toInt(),
                  0)
            << "every net at or above zero, nobody held back";
    }
}

// 3.000 + 4.000, the second link's whole month a vacation paid ahead: its receipt withheld
// 368,60 (the INSS of its 4.000,00 alone) and its net was paid ahead (the month deducts
// it). The second link owes the INSS of 7.000,00 less the first's 248,60: 781,51 - 248,60 =
// 532,91, of which the receipt withheld 368,60; its month's net bears nothing more, so it
// withholds nothing now and its net stays at 0,00 (a proportional share of the INSS of the
// sum took it below zero); likewise the IRRF. The first link withholds its own 248,60
// whichever is calculated first.
TEST_F(DoisVinculos, ALinkWhoseMonthWasPaidAheadNeverGoesBelowZero)
{
    descontaFerias();
    for (const bool oitoPrimeiro : {false, true}) {
        SCOPED_TRACE(oitoPrimeiro ? "8 calculated first" : "7 calculated first");
        mesDeFeriasDoSegundo("3000");
        if (oitoPrimeiro)
            calculaVinculo(8, 1);
        calculaVinculo(7, 1);
        prompter->clear();
        calculaVinculo(8, 1);
        // the clerk is told what is left not withheld, of whom and on which link
        ASSERT_EQ(prompter->messages().size(), 1);
        EXPECT_TRUE(prompter->messages()[0].startsWith(
            QStringLiteral("INSS de 164,31 não retido de ANA SEGUNDO (CPF 11122233396), vínculo 8 (empresa 1): o "
                           "líquido deste vínculo, o último do mesmo CPF no mês, não comporta a parte dele.")))
            << prompter->messages()[0].toStdString();
        EXPECT_EQ(imposto("501", 7, 1), QStringLiteral("248,60"));
        EXPECT_EQ(imposto("501", 8, 1), QStringLiteral("-"));
        EXPECT_EQ(imposto("502", 8, 1), QStringLiteral("-"));
        const auto liquido = [this](int matfun) {
            return Currency::fromVariant(valor(QStringLiteral("SELECT LIQUIDO FROM FOLMES WHERE MATFUN = ? AND "
                                                              "EMPRESA = 1 AND MESANO = '032026'"),
                                               {matfun}))
                .value_or(Currency())
                .toBrazilianPlain();
        };
        EXPECT_EQ(liquido(8), QStringLiteral("0,00"));
        EXPECT_EQ(liquido(7), QStringLiteral("2751,40"));
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(IMPOSTOS_PENDENTES, '-') FROM FOLMES WHERE MATFUN = 8")),
                  QVariant(QStringLiteral("-")));
    }
}

// The second link's vacation receipt calculated while the first link's March was not yet:
// it withheld the INSS of its 4.000,00 alone, 368,60, counting the first link as nothing.
// The first link earns 9.000,00 and withholds the ceiling 988,09 alone, so the person owes
// nothing more (Lei 8.212/1991 art. 28 I and §5º, art. 20): the second link's month gives
// the 368,60 back (a negative INSS item) and the person's March pays 988,09 in all,
// whichever link is calculated first.
TEST_F(DoisVinculos, AReceiptCalculatedBeforeTheEarlierLinkIsSetRightByItsMonth)
{
    descontaFerias();
    for (const bool oitoPrimeiro : {false, true}) {
        SCOPED_TRACE(oitoPrimeiro ? "8 calculated first" : "7 calculated first");
        mesDeFeriasDoSegundo("9000");
        if (oitoPrimeiro)
            calculaVinculo(8, 1);
        calculaVinculo(7, 1);
        calculaVinculo(8, 1);
        const auto calculado = [this](int matfun) {
            return Currency::fromVariant(valor(QStringLiteral("SELECT SUM(VALOR) FROM RDEMES WHERE MATFUN = ? AND "
                                                              "EMPRESA = 1 AND MESANO = '032026' AND CODRDE = '501' "
                                                              "AND TIPO = 0 AND TIPORDE = 0"),
                                               {matfun}))
                .value_or(Currency())
                .toBrazilianPlain();
        };
        EXPECT_EQ(calculado(7), QStringLiteral("988,09"));
        EXPECT_EQ(calculado(8), QStringLiteral("-368,60"));
        const auto cabecalho = [this](const char *coluna, int matfun) {
            return Currency::fromVariant(valor(QStringLiteral("SELECT %1 FROM FOLMES WHERE MATFUN = ? AND "
                                                              "EMPRESA = 1 AND MESANO = '032026'")
                                                   .arg(QString::fromLatin1(coluna)),
                                               {matfun}))
                .value_or(Currency());
        };
        EXPECT_EQ((cabecalho("INSS", 7) + cabecalho("INSS", 8)).toBrazilianPlain(), QStringLiteral("988,09"));
        EXPECT_GE(cabecalho("LIQUIDO", 8), Currency());
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(IMPOSTOS_PENDENTES, '-') FROM FOLMES WHERE MATFUN = 8")),
                  QVariant(QStringLiteral("-")));
    }
}

TEST_F(MesCalculado, ItemsInCentsAddUpToTheNet)
{
    // Admitted on the 24th: 7 days of a 1234,57 salary, 288,0663 -> 288,07; 3 overtime
    // hours at 5,6117 + 2,8058 (1234,57 / 220 and its 50 %) = 25,2525 -> 25,25; INSS of
    // 7,5 % on 313,32 = 23,499 -> 23,50.
    salario("1234.57");
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2026-03-24' WHERE CODIGO = 7 AND EMP = 1"));
    exec(QStringLiteral("INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDEXT, STATUS) VALUES (7, 1, '032026', 3, 9)"));
    calcula();
    EXPECT_EQ(itens(), (QStringList{"101 k0 t0 288,07 q7,00", "110 k0 t0 25,25 q3,00", "501 k0 t0 23,50 q0,00"}));
    Currency soma;
    for (const auto &row : exec(QStringLiteral("SELECT VALREM - VALDES, VALOR FROM RDEMES WHERE MATFUN = 7 AND "
                                               "EMPRESA = 1 AND MESANO = '032026'"))
                               .rows) {
        const Currency valor = *Currency::fromVariant(row[1]);
        EXPECT_EQ(valor, valor.rounded(2, Rounding::HalfEven)) << "every item is kept in cents";
        soma += *Currency::fromVariant(row[0]);
    }
    EXPECT_EQ(totalNoBanco("LIQUIDO", 1), soma) << "the items shown add up to the net shown";
    EXPECT_EQ(totalNoBanco("LIQUIDO", 1), dinheiro("289.82"));
}

TEST_F(MesCalculado, ItemWrittenByHandIsKeptInCents)
{
    // Whoever writes the row, the value is rounded half away from zero.
    struct Caso {
        const char *nome;
        const char *valor;
        const char *guardado;
    } casos[] = {
        {"a tie goes up", "10.005", "10,01"},
        {"below the tie goes down", "10.0049", "10,00"},
        {"a negative tie goes away from zero", "-10.005", "-10,01"},
    };
    for (const Caso &c : casos) {
        exec(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = 1"));
        item("150", 0, 1, c.valor);
        EXPECT_EQ(valorItem("150"), QString::fromLatin1(c.guardado)) << c.nome;
    }
}

TEST_F(MesCalculado, OvertimeOfEveryLevel)
{
    // 10 hours at 2200,00 / 220 = 10,00 an hour, 50 % more: 150,00 at any level 1 to 12.
    for (int nivel : {1, 6, 7, 9, 12}) {
        limpa();
        exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO%1 = 2200").arg(nivel, 2, 10, QLatin1Char('0')));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET NIVSAL = ? WHERE CODIGO = 7 AND EMP = 1"), {nivel});
        exec(QStringLiteral("INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDEXT, STATUS) VALUES (7, 1, '032026', 10, 9)"));
        calcula();
        EXPECT_EQ(valorItem("110"), QStringLiteral("150,00")) << "level " << nivel;
    }
}

TEST_F(MesCalculado, LeavePaysBothPartsOfTheAllowanceAndTheFixedItems)
{
    struct Caso {
        const char *nome;
        std::function<void(MesCalculado &)> prepara;
        QStringList esperado;  // items 105 and 150
    } casos[] = {
        // 5 % of 3000,00: 50,00 for the 10 days worked and 100,00 for 20 days of leave
        {"maternity, 10 days worked and 20 of leave: 50,00 + 100,00 (was 100,00)",
         [](MesCalculado &t) { t.ocorrencia(115, 10, 20); },
         {"105 k0 t0 50,00 q5,00", "105 k2 t0 100,00 q20,00", "150 k0 t0 100,00 q10,00", "150 k2 t0 200,00 q20,00"}},
        {"illness, 10 days worked and 15 of leave", [](MesCalculado &t) { t.ocorrencia(116, 10, 15); },
         {"105 k0 t0 50,00 q5,00", "105 k3 t0 75,00 q15,00", "150 k0 t0 100,00 q10,00", "150 k3 t0 150,00 q15,00"}},
        {"another leave (its kind is 0): one item of both parts each",
         [](MesCalculado &t) { t.ocorrencia(120, 10, 20); },
         {"105 k0 t0 150,00 q5,00", "150 k0 t0 300,00 q30,00"}},
        {"maternity, items the writer keeps as kind 0 (SALMAT 1): one item of both parts each",
         [](MesCalculado &t) {
             t.ocorrencia(115, 10, 20);
             t.exec(QStringLiteral("UPDATE TABREMDESC SET SALMAT = 1 WHERE CODIGO IN ('105', '150')"));
         },
         {"105 k0 t0 150,00 q5,00", "150 k0 t0 300,00 q30,00"}},
        {"no leave: the month's value", [](MesCalculado &) {}, {"105 k0 t0 150,00 q5,00", "150 k0 t0 300,00 q30,00"}},
    };
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET TEMPOSER = 5, INCTEMPOSER = 1 WHERE CODIGO = 7 AND EMP = 1"));
    for (const Caso &c : casos) {
        limpa();
        exec(QStringLiteral("UPDATE TABREMDESC SET SALMAT = 0"));
        fixo("150", "V", " ", "300");
        c.prepara(*this);
        calcula();
        QStringList r;
        for (const QString &i : itens())
            if (i.startsWith(QLatin1String("105")) || i.startsWith(QLatin1String("150")))
                r << i;
        EXPECT_EQ(r, c.esperado) << c.nome;
    }
}

TEST_F(MesCalculado, MaternityLeaveKeepsTheSalaryOfTheDaysWorked)
{
    // The salary item under the maternity rule (SALMAT 1) takes kind 0 for both parts:
    // one item pays the 10 days worked and the 20 days of leave.
    exec(QStringLiteral("UPDATE TABREMDESC SET SALMAT = 1 WHERE CODIGO = '101'"));
    ocorrencia(115, 10, 20);
    calcula();
    EXPECT_EQ(valorItem("101"), QStringLiteral("3000,00"));
    EXPECT_EQ(colunaItem("QUANT", "101", 0), QVariant::fromValue(dinheiro("30")));
}

TEST_F(MesCalculado, FormulaItemsProratedOnce)
{
    // Item 160 is 10 % of the salary item 101, as the month's items pay it.
    exec(QStringLiteral("INSERT INTO FORMULAS_COD (CODREF, CODIGO) VALUES ('160', '101')"));
    struct Caso {
        const char *nome;
        std::function<void(MesCalculado &)> prepara;
        QStringList esperado;  // items 101 and 160
    } casos[] = {
        {"a full month: 10 % of 3000,00", [](MesCalculado &) {}, {"101 k0 t0 3000,00 q30,00", "160 k0 t0 300,00 q10,00"}},
        {"admitted on the 21st: 10 % of the 1000,00 paid (was 33,33)",
         [](MesCalculado &t) {
             t.exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2026-03-21' WHERE CODIGO = 7 AND EMP = 1"));
         },
         {"101 k0 t0 1000,00 q10,00", "160 k0 t0 100,00 q10,00"}},
        {"illness, 10 days worked and 15 of leave: 10 % of each part",
         [](MesCalculado &t) { t.ocorrencia(116, 10, 15); },
         {"101 k0 t0 1000,00 q10,00", "101 k3 t0 1500,00 q15,00", "160 k0 t0 100,00 q10,00",
          "160 k3 t0 150,00 q15,00"}},
    };
    for (const Caso &c : casos) {
        limpa();
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2020-05-04' WHERE CODIGO = 7 AND EMP = 1"));
        fixo("160", "P", "D", "10");
        c.prepara(*this);
        calcula();
        QStringList r;
        for (const QString &i : itens())
            if (i.startsWith(QLatin1String("101")) || i.startsWith(QLatin1String("160")))
                r << i;
        EXPECT_EQ(r, c.esperado) << c.nome;
    }
}

} // namespace
