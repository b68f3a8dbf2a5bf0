// The monthly calculation of one employee, earnings part: the salary on the days of the
// month (admission, leave), the vacation receipt of the month, the exclusion of
// terminated employees, the month quantities and the length-of-service allowance; the
// items written and the header totals the database keeps, with the same employee code
// of another company untouched.
#include "ItensMesFixture.h"

#include "data/ParametrosSistema.h"
#include "payroll/CalculoMes.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/DataSetTypes.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::dinheiro;
using zuzaz::test::MesDoFuncionario;

namespace {

class CalculoDoMes : public MesDoFuncionario {
public:
    std::unique_ptr<TFuncCalc_DM> calc;

    void SetUp() override
    {
        MesDoFuncionario::SetUp();
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        for (int empresa : {1, 2}) {
            exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, PG31DIASADM, EXTR110, EXTR125, VTPROPFERIAS) "
                                "VALUES (?, 0, 50, 100, 'S')"),
                 {empresa});
            exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, SALARIO01, SALARIO03) "
                                "VALUES ('01001', ?, 1, 1000, 3000)"),
                 {empresa});
        }
        for (const char *codigo : {"101", "105", "110", "111", "112", "117", "118", "119", "120", "125", "133", "150"})
            rubrica(codigo, "SSSNNNNSS");
        for (const char *codigo : {"501", "502", "503", "504", "507", "508", "520", "521"})
            rubrica(codigo, "NNNNNNNNN");
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2020-05-04', PROLABORE = '101', JORNADA = 220, "
                            "PGDSR = 0, CODAFT = 0 WHERE CODIGO = 7 AND EMP = 1"));
        // The other company's employee of the same code, with an item of its own.
        item("101", 0, 0, "999", 2);
    }
    // The employee's items of the month as "code kN tN value qQ", the value to the 1/10000.
    QStringList itens(int empresa = 1)
    {
        QStringList r;
        for (const auto &row : exec(QStringLiteral("SELECT CODRDE, TIPORDE, TIPO, VALOR, QUANT FROM RDEMES "
                                                   "WHERE MATFUN = 7 AND EMPRESA = ? AND MESANO = '032026' "
                                                   "ORDER BY CODRDE, TIPORDE, TIPO"),
                                    {empresa})
                                   .rows)
            r << QStringLiteral("%1 k%2 t%3 %4 q%5")
                     .arg(row[0].toString(), row[1].toString(), row[2].toString(),
                          Currency::fromVariant(row[3])->toBrazilianPlain(4),
                          Currency::fromVariant(row[4])->toBrazilianPlain());
        return r;
    }
    void parametro(const char *id, const char *valor)
    {
        exec(QStringLiteral("INSERT INTO PAR_SISTEMA (PAR_ID, PAR_VALOR) VALUES (?, ?)"),
             {ChaveParametro(QString::fromLatin1(id)), QString::fromLatin1(valor)});
    }
    void ocorrencia(int codigo, int diasPg, int diasPgAft, int diasFgts = 0)
    {
        exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, STATUS, DIAS_PG, DIAS_PGAFT, "
                            "DIAS_FGTS) VALUES (7, 1, ?, ?, 0, ?, ?, ?)"),
             {codigo, QDate(2026, 2, 10 + codigo % 10), diasPg, diasPgAft, diasFgts});
    }
    CalculoMes::Fim calcula(CalculoMes *fora = nullptr)
    {
        abreMes(7);
        CalculoMes local(*dados, *calc);
        CalculoMes &c = fora ? *fora : local;
        return c.CalculaProventos();
    }
    // The other company's employee keeps his header and his one item.
    void outraEmpresaIntacta()
    {
        EXPECT_EQ(itens(2), QStringList{"101 k0 t0 999,0000 q0,00"});
        EXPECT_EQ(totalNoBanco("BRUTO", 2), dinheiro("999"));
    }
};

TEST_F(CalculoDoMes, FullMonthSalaryByLevel)
{
    CalculoMes c(*dados, *calc);
    EXPECT_EQ(calcula(&c), CalculoMes::Fim::Continua);
    EXPECT_EQ(itens(), QStringList{"101 k0 t0 3000,0000 q30,00"});
    EXPECT_EQ(c.salarioBase, dinheiro("3000"));
    EXPECT_EQ(c.dias.diasTrabalhados, 30);
    EXPECT_EQ(totalNoBanco("BRUTO", 1), dinheiro("3000"));
    EXPECT_EQ(total("BRUTO"), dinheiro("3000"));
    outraEmpresaIntacta();
}

TEST_F(CalculoDoMes, AdmissionInTheMonth)
{
    struct Caso {
        const char *nome;
        QDate admissao;
        const char *naAdm;
        int pg31;
        int dias;
    };
    const Caso casos[] = {
        {"on the 15th", QDate(2026, 3, 15), nullptr, 0, 16},
        {"on the 15th, NA_ADM", QDate(2026, 3, 15), "S", 0, 17},
        {"on the 15th, PG31DIASADM in a 31-day month", QDate(2026, 3, 15), nullptr, 1, 16},
        {"on the 1st", QDate(2026, 3, 1), nullptr, 0, 30},
        {"on the 15th of another year", QDate(2025, 3, 15), nullptr, 0, 30},
    };
    for (const Caso &k : casos) {
        exec(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = 1"));
        exec(QStringLiteral("DELETE FROM PAR_SISTEMA"));
        if (k.naAdm)
            parametro("NA_ADM", k.naAdm);
        exec(QStringLiteral("UPDATE EMPRESA SET PG31DIASADM = ?"), {k.pg31});
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = ? WHERE CODIGO = 7"), {k.admissao});
        calc->ParSis_CDS->close();
        dados->CDS_Empresa->close();
        CalculoMes c(*dados, *calc);
        calcula(&c);
        EXPECT_EQ(c.dias.diasTrabalhados, k.dias) << k.nome;
        EXPECT_EQ(colunaItem("VALOR", "101", 0), QVariant::fromValue(dinheiro("3000").proRata(k.dias))) << k.nome;
        EXPECT_EQ(totalNoBanco("BRUTO", 1), dinheiro("3000").proRata(k.dias)) << k.nome;
    }
    outraEmpresaIntacta();
}

TEST_F(CalculoDoMes, IllnessLeaveSplitsTheSalary)
{
    ocorrencia(116, 10, 15);
    CalculoMes c(*dados, *calc);
    EXPECT_EQ(calcula(&c), CalculoMes::Fim::Continua);
    EXPECT_EQ(itens(), (QStringList{"101 k0 t0 1000,0000 q10,00", "101 k3 t0 1500,0000 q15,00"}));
    EXPECT_EQ(c.dias.tipoAfastamento, 3);
    EXPECT_EQ(totalNoBanco("BRUTO", 1), dinheiro("2500"));
    outraEmpresaIntacta();
}

TEST_F(CalculoDoMes, TwoOpenOccurrencesSkipTheLeave)
{
    ocorrencia(116, 10, 15);
    ocorrencia(120, 5, 5);
    CalculoMes c(*dados, *calc);
    calcula(&c);
    EXPECT_EQ(c.dias.diasAfastamento, 0);
    EXPECT_EQ(itens(), QStringList{"101 k0 t0 3000,0000 q30,00"});
}

TEST_F(CalculoDoMes, LeaveWithoutPaidDays)
{
    item("150", 0, 1, "200");  // an item entered by hand keeps its place
    ocorrencia(116, 0, 0);
    EXPECT_EQ(calcula(), CalculoMes::Fim::AfastadoSemDias);
    EXPECT_EQ(itens(), QStringList{"150 k0 t1 200,0000 q0,00"});
    EXPECT_EQ(totalNoBanco("BRUTO", 1), Currency());
    EXPECT_EQ(totalNoBanco("BASFGTS", 1), Currency());

    // An accident leave with the same days goes on, with its FGTS base of 15 days.
    exec(QStringLiteral("DELETE FROM OCORRENCIAS"));
    ocorrencia(113, 0, 0, 15);
    CalculoMes c(*dados, *calc);
    EXPECT_EQ(calcula(&c), CalculoMes::Fim::Continua);
    EXPECT_EQ(c.baseFGTSAfastamento, dinheiro("1500"));
    outraEmpresaIntacta();
}

TEST_F(CalculoDoMes, TerminatedEmployeeLeavesTheMonth)
{
    item("150", 0, 1, "200");
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODAFT = 50 WHERE CODIGO = 7 AND EMP = 1"));
    EXPECT_EQ(calcula(), CalculoMes::Fim::ForaDaFolha);
    EXPECT_TRUE(itens().isEmpty());
    EXPECT_FALSE(valor(QStringLiteral("SELECT 1 FROM FOLMES WHERE MATFUN = 7 AND EMPRESA = 1")).isValid());
    outraEmpresaIntacta();

    // On leave (150): calculated.
    cabecalho(7, 1);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODAFT = 150 WHERE CODIGO = 7 AND EMP = 1"));
    EXPECT_EQ(calcula(), CalculoMes::Fim::Continua);
    EXPECT_EQ(itens(), QStringList{"101 k0 t0 3000,0000 q30,00"});
}

TEST_F(CalculoDoMes, VacationReceiptOfTheMonth)
{
    parametro("DESC_FERIAS", "S");
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, DIAS01, MESPER1, DIASTRAB_INI, SITREC, "
                        "LIQU01) VALUES (7, 1, '2026-03-11', '2026-03-30', 20, '032026', 10, 2, 1800)"));
    for (const auto &[codigo, valor] :
         {std::pair{"101", "2000"}, std::pair{"120", "50"}, std::pair{"506", "180"}, std::pair{"504", "30"}})
        exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) "
                            "VALUES (7, 1, '2026-03-11', ?, ?)"),
             {QString::fromLatin1(codigo), QVariant::fromValue(dinheiro(valor))});
    CalculoMes c(*dados, *calc);
    calcula(&c);
    EXPECT_TRUE(c.ferias);
    // 521: the receipt's net as the database keeps it, 2050,00 - 180,00 - 30,00.
    EXPECT_EQ(itens(), (QStringList{"101 k0 t0 1000,0000 q10,00", "120 k1 t0 50,0000 q20,00", "133 k1 t0 2000,0000 q20,00",
                                    "501 k1 t0 180,0000 q20,00", "521 k1 t0 1840,0000 q20,00"}));
    EXPECT_EQ(c.salarioMesFerias, dinheiro("1000"));
    EXPECT_EQ(totalNoBanco("BRUTO", 1), dinheiro("3050"));
    outraEmpresaIntacta();
}

TEST_F(CalculoDoMes, UnreleasedVacationReceiptStopsTheRun)
{
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SITREC) "
                        "VALUES (7, 1, '2026-03-11', '032026', 1)"));
    EXPECT_THROW(calcula(), Abort);
    EXPECT_EQ(prompter->messages(),
              QStringList{"Férias do Funcionário - 7 - ANA Não Foi liberada Calculo Interrompido"});
    EXPECT_TRUE(itens().isEmpty());
}

TEST_F(CalculoDoMes, MonthQuantitiesAndLengthOfService)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET TEMPOSER = 5, INCTEMPOSER = 1 WHERE CODIGO = 7 AND EMP = 1"));
    exec(QStringLiteral("INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDEXT, QTDEXT1, QTADCHS, QTADCH1, QTDADC, "
                        "QTDRSR, DSR, QTDATZ, STATUS) VALUES (7, 1, '032026', 10, 2, 4, 5, 3, 1, 2, 6, 9)"));
    exec(QStringLiteral("INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDEXT, STATUS) VALUES (7, 2, '032026', 99, 9)"));
    calcula();
    // hour 3000 / 220 = 13,6364; day 100; first rate 20,4546; second rate 27,2728; each
    // item kept in cents (204,546 -> 204,55; 10,9091 -> 10,91; ...)
    EXPECT_EQ(itens(), (QStringList{"101 k0 t0 3000,0000 q30,00", "105 k0 t0 150,0000 q5,00", "110 k0 t0 204,5500 q10,00",
                                    "111 k0 t0 60,0000 q3,00", "112 k0 t0 200,0000 q1,00", "117 k0 t0 10,9100 q4,00",
                                    "118 k0 t0 27,2700 q5,00", "119 k0 t0 5,4500 q2,00", "125 k0 t0 54,5500 q2,00"}));
    EXPECT_EQ(*Currency::fromVariant(valor(QStringLiteral(
                  "SELECT VALATZ FROM EXTMES WHERE MATFUN = 7 AND EMPRESA = 1"))),
              dinheiro("81.8184"));
    EXPECT_EQ(totalNoBanco("BRUTO", 1), dinheiro("3712.73"));
    outraEmpresaIntacta();
}

// The second half: health plan, meal allowance, absences and delays, the annual union
// contribution, INSS and IRRF on the bases the database keeps, with another link of the
// same person, and the FGTS base of a leave.
class DescontosDoMes : public CalculoDoMes {
public:
    void SetUp() override
    {
        CalculoDoMes::SetUp();
        exec(QStringLiteral("UPDATE TABREMDESC SET SINDICAL = 'S', EXTRA = 'S' WHERE CODIGO = '101'"));
        // The progressive table of March 2020 and the IRRF bands of 2020 (exempt up to
        // 1903,98; 7,5 % less 142,80 up to 2826,65; 15 % less 354,80 up to 3751,05 ...).
        exec(QStringLiteral(
            "INSERT INTO TABPARAMETROS (NUMERO, DATAINI, FAIXA1INSS, FAIXA2INSSF, FAIXA3INSSF, FAIXA4INSSF, "
            "ALQINSS1, ALQINSS2, ALQINSS3, ALQINSS4, MAXINSS, MAXIRRF, FAIXA1IRRF, ALQ1IRRF, DEDUC1IRRF, "
            "FAIXA2IRRFF, ALQ2IRRF, DEDUC2IRRF, FAIXA3IRRFF, ALQ3IRRF, DEDUC3IRRF, FAIXA4IRRFI, FAIXA4IRRFF, "
            "ALQ4IRRF, DEDUC4IRRF, FAIXA5IRRF, ALQ5IRRF, DEDUC5IRRF, AUX_CRECHE, VLALIMENT, PERCENALIMENT) "
            "VALUES (1, '2020-03-01', 1045, 2089.60, 3134.40, 6101.06, 7.5, 9, 12, 14, 713.10, 10, 1903.98, 0, 0, "
            "2826.65, 7.5, 142.80, 3751.05, 15, 354.80, 3751.06, 4664.68, 22.5, 636.13, 4664.69, 27.5, 869.36, "
            "0, 10, 20)"));
        // company 2's employee 7 is another person (no CPF of his own here)
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '11122233396', CODCON = 1 WHERE CODIGO = 7 AND EMP = 1"));
    }
    CalculoMes::Fim calculaTudo()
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
};

TEST_F(DescontosDoMes, BenefitsDeductionsInssAndIrrf)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET RDE_PLANO = '520', VALOR_PLANO = 150, CESTA = 2, DIASALIM = 22, "
                        "CSINDICAL = 0 WHERE CODIGO = 7 AND EMP = 1"));
    exec(QStringLiteral("INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDFALTA, QTDATZ, STATUS) "
                        "VALUES (7, 1, '032026', 2, 3, 9)"));
    EXPECT_EQ(calculaTudo(), CalculoMes::Fim::Continua);
    // INSS: 1045 x 7,5 % + 1044,60 x 9 % + 1044,80 x 12 % + 0 = the progressive 281,637 on
    // 3000,00, kept as 281,64; IRRF on 3000,00 - 281,64 (2718,36 x 7,5 % - 142,80 = 61,077
    // at the band's rate, 61,08); absences on BASEXT 3000 / 30 x 2, delays 3 x 3000 / 220
    // (40,9092, 40,91); the union contribution of March on BASSIND / 30.
    EXPECT_EQ(itens(), (QStringList{"101 k0 t0 3000,0000 q30,00", "501 k0 t0 281,6400 q0,00", "502 k0 t0 61,0800 q7,50",
                                    "503 k0 t0 44,0000 q22,00", "504 k0 t0 100,0000 q1,00", "507 k0 t0 200,0000 q2,00",
                                    "508 k0 t0 40,9100 q3,00", "520 k0 t0 150,0000 q1,00"}));
    EXPECT_EQ(totalNoBanco("BRUTO", 1), dinheiro("3000"));
    outraEmpresaIntacta();
}

// Unjustified absences take away the paid rest day of each week they fall in (Lei
// 605/1949 art. 6º; Decreto 10.854/2021 art. 151), a day's pay a week under item 514; the
// absences' item 507 keeps the absence days alone (they count against the vacation). On
// 3000,00 a day is 100,00.
TEST_F(DescontosDoMes, AbsencesTakeAwayTheRestDayOfTheirWeeks)
{
    // both lower the INSS base, as the demo catalogue has them
    exec(QStringLiteral("UPDATE TABREMDESC SET INSS = 'S' WHERE CODIGO = '507' AND EMPRESA = 1"));
    rubrica("514", "SNNNNNNNN");
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CSINDICAL = 1 WHERE CODIGO = 7 AND EMP = 1"));
    struct Caso {
        const char *nome;
        const char *faltas, *semanas;
        QStringList itens;  // 507 and 514
        const char *bruto_menos_desconto;
    } casos[] = {
        {"2 absences in one week: 2 days + 1 rest day = 300,00", "2", "1",
         {"507 k0 t0 200,0000 q2,00", "514 k0 t0 100,0000 q1,00"}, "2700"},
        {"2 absences in two weeks: 2 days + 2 rest days = 400,00", "2", "2",
         {"507 k0 t0 200,0000 q2,00", "514 k0 t0 200,0000 q2,00"}, "2600"},
        {"no week given: the days alone", "2", "0", {"507 k0 t0 200,0000 q2,00"}, "2800"},
        {"more weeks than absence days: one rest day per absence at most", "1", "3",
         {"507 k0 t0 100,0000 q1,00", "514 k0 t0 100,0000 q1,00"}, "2800"},
        {"weeks without absences: nothing", "0", "2", {}, "3000"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        exec(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = 1 AND MATFUN = 7"));
        exec(QStringLiteral("UPDATE OR INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDFALTA, SEMFALTA, STATUS) "
                            "VALUES (7, 1, '032026', ?, ?, 9) MATCHING (MATFUN, EMPRESA, MESANO)"),
             {QString::fromLatin1(k.faltas), QString::fromLatin1(k.semanas)});
        dados->CDS_ExtMes->close();
        calculaTudo();
        QStringList faltas;
        for (const QString &i : itens())
            if (i.startsWith(QLatin1String("507")) || i.startsWith(QLatin1String("514")))
                faltas << i;
        EXPECT_EQ(faltas, k.itens);
        // the INSS base is the month's pay less the days and the rest days lost
        EXPECT_EQ(totalNoBanco("BASINSS", 1), dinheiro(k.bruto_menos_desconto));
    }
}

// The person's first link (employee 8, SEQCPF 1, same CPF, same company) released with
// 2000,00 of pay; 7 is his second link. The progressive rates fall on both links' pay
// together (EC 103/2019 art. 28; Lei 8.212/1991 art. 28 I), the second withholding the
// INSS of the sum less the first's, never "its own INSS less the other's": INSS on
// 5000,00 = 1045 x 7,5 % + 1044,60 x 9 % + 1044,80 x 12 % + 1865,60 x 14 % = 78,375 +
// 94,014 + 125,376 + 261,184 = 558,949 -> 558,95, less the 223,58 the first withheld:
// 335,37. One company pays both: the IRRF on the sum (Lei 7.713/1988 art. 7º §1º),
// 5000,00 less the 558,95 of INSS = 4441,05 x 22,5 % - 636,13 = 363,10625 -> 363,11, all
// of it 7's (the first withheld none).
TEST_F(DescontosDoMes, OtherLinkOfThePersonAndNoIrrfWhenWaived)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CSINDICAL = 1 WHERE CODIGO = 7"));
    funcionario(8, QStringLiteral("ANA OUTRO VINCULO"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '11122233396' WHERE CODIGO = 8"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET SEQCPF = IIF(CODIGO = 8, 1, 2) WHERE CODIGO IN (7, 8)"));
    cabecalho(8, 1, 2);
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCINSS, INCIRRF) "
                        "VALUES (8, 1, '032026', '101', 0, 0, 2000, 'S', 'S')"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (8, 1, '032026', '501', 0, 0, 223.58)"));
    calculaTudo();
    EXPECT_EQ(colunaItem("VALOR", "501", 0), QVariant::fromValue(dinheiro("335.37")));
    EXPECT_EQ(*Currency::fromVariant(colunaItem("VALOR", "502", 0)), dinheiro("363.11"));

    exec(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = 1 AND MATFUN = 7"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET DESC_IR = 'N' WHERE CODIGO = 7"));
    calculaTudo();
    EXPECT_FALSE(colunaItem("VALOR", "502", 0).isValid());
}

TEST_F(DescontosDoMes, FamilyAllowanceByTheInssBase)
{
    exec(QStringLiteral("UPDATE TABPARAMETROS SET MENORFX = 1500, MAIORFX = 3500, MAIORSF = 60, MENORSF = 40"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET DEPSF = 2, CSINDICAL = 1 WHERE CODIGO = 7 AND EMP = 1"));
    ocorrencia(116, 10, 15);
    calculaTudo();
    // base 2500 between the limits: 2 x 40,00 / 30 x 25 days paid, 66,6667 kept as 66,67
    EXPECT_EQ(*Currency::fromVariant(colunaItem("VALOR", "120", 0)), dinheiro("66.67"));
    EXPECT_EQ(*Currency::fromVariant(colunaItem("QUANT", "120", 0)), dinheiro("2"));

    exec(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = 1 AND MATFUN = 7"));
    exec(QStringLiteral("UPDATE TABPARAMETROS SET MAIORFX = 2000"));
    dados->CDS_Parametros->close();
    calculaTudo();
    EXPECT_FALSE(colunaItem("VALOR", "120", 0).isValid()) << "a base above the upper limit has no quota";
}

TEST_F(DescontosDoMes, LeaveKeepsItsFgtsBasePlusTheVacationThird)
{
    ocorrencia(113, 0, 0, 15);
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, DIAS01, MESPER1, SITREC) "
                        "VALUES (7, 1, '2026-03-11', 20, '032026', 2)"));
    exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) "
                        "VALUES (7, 1, '2026-03-11', '121', 300)"));
    calculaTudo();
    EXPECT_EQ(totalNoBanco("BASFGTS", 1), dinheiro("1800"));
    outraEmpresaIntacta();
}

} // namespace
