// Salary by level, fixed items valued on it for a number of days, formula items and the
// print-selection marks.
#include "data/ModuloDadosFixture.h"

#include "payroll/SalarioNivel.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

class Salarios : public ModuloDados {
protected:
    void SetUp() override
    {
        ModuloDados::SetUp();
        // job 01001: level n earns n thousand, level 3 2345,67
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO01, SALARIO02, "
                            "SALARIO03, SALARIO04, SALARIO05, SALARIO06, SALARIO07, SALARIO08, SALARIO09, SALARIO10, "
                            "SALARIO11, SALARIO12) VALUES ('01001', 1, 1, 'AUXILIAR', 1000, 2000, 2345.67, 4000, 5000, "
                            "6000, 7000, 8000, 9000, 10000, 11000, 12000)"));
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO01) "
                            "VALUES ('02001', 1, 1, 'PROFESSOR', 1000)"));
        // the same job in another salary table and in another company
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, SALARIO07) VALUES ('01001', 1, 2, 1)"));
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, SALARIO07) VALUES ('01001', 2, 1, 2)"));
    }
    void fixo(int matfun, const char *codrde, const char *tiprde, const char *incide, const char *valrde,
              int numvez = 0, int ocorre = 999, int empresa = 1)
    {
        exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, NUMVEZ, OCORRE, VALOR) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, -1)"),
             {matfun, empresa, QString::fromLatin1(codrde), QString::fromLatin1(tiprde), QString::fromLatin1(incide),
              QVariant::fromValue(money(valrde)), numvez, ocorre});
    }
    void componente(const char *codref, const char *codigo, const char *vlcod = "0")
    {
        exec(QStringLiteral("INSERT INTO FORMULAS_COD (CODREF, CODIGO, VLCOD) VALUES (?, ?, ?)"),
             {QString::fromLatin1(codref), QString::fromLatin1(codigo), QVariant::fromValue(money(vlcod))});
    }
    Currency valorFixo(int matfun, const char *codrde)
    {
        return Currency::fromVariant(valor(QStringLiteral("SELECT VALOR FROM RDEFIXAS WHERE MATFUN = ? AND CODRDE = ?"),
                                           {matfun, QString::fromLatin1(codrde)}))
            .value_or(Currency());
    }
    Currency vlcod(const char *codref, const char *codigo)
    {
        return Currency::fromVariant(valor(QStringLiteral("SELECT VLCOD FROM FORMULAS_COD WHERE CODREF = ? AND CODIGO = ?"),
                                           {QString::fromLatin1(codref), QString::fromLatin1(codigo)}))
            .value_or(Currency());
    }
};

// --- salary of a job and level ----------------------------------------------------------------

TEST_F(Salarios, LevelSalaryOfTheCompanysTableWithoutWriting)
{
    funcionario(7, QStringLiteral("JOAO"), QStringLiteral("01001"), 7);
    abreFuncionario(7);
    EXPECT_EQ(dados->SalarioNivel(QStringLiteral("01001"), 7, true), money("7000"));
    EXPECT_EQ(dados->CDS_Cargos->recordCount(), 1);
    EXPECT_EQ(dados->SalarioNivel(QStringLiteral("01001"), 12, true), money("12000"));
    EXPECT_EQ(dados->SalarioNivel(QStringLiteral("01001"), 13, true), Currency());
    EXPECT_EQ(dados->SalarioNivel(QStringLiteral("01001"), 0, true), Currency());
    EXPECT_EQ(dados->SalarioNivel(QStringLiteral("09999"), 7, true), Currency());
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT SALARIO FROM FUNCIONARIOS WHERE CODIGO = 7"))), Currency());
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(Salarios, LevelSalaryWrittenIntoTheEmployee)
{
    funcionario(7, QStringLiteral("JOAO"), QStringLiteral("01001"), 7);
    abreFuncionario(7);
    EXPECT_EQ(dados->SalarioNivel(QStringLiteral("01001"), 7, false), money("7000"));
    EXPECT_EQ(dados->CDS_Funcionarios->state(), DataSetState::Browse);
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT SALARIO FROM FUNCIONARIOS WHERE CODIGO = 7"))),
              money("7000"));
}

TEST_F(Salarios, MissingLevelIsSaidAndNothingWritten)
{
    funcionario(7, QStringLiteral("JOAO"), QStringLiteral("01001"), QVariant());
    abreFuncionario(7);
    EXPECT_EQ(dados->SalarioNivel(QStringLiteral("01001"), 0, false), Currency());
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Nivel salarial do funcionário JOAO não definido")});
    EXPECT_EQ(dados->CDS_Funcionarios->state(), DataSetState::Browse);
}

TEST_F(Salarios, SalaryOfAnotherJobCoversLevelsOneToSix)
{
    funcionario(7, QStringLiteral("JOAO"), QStringLiteral("02001"), 3);
    funcionario(8, QStringLiteral("MARIA"), QStringLiteral("02001"), 8);
    abreFuncionario(7);
    EXPECT_EQ(dados->SalarioCargo(QStringLiteral("01001")), money("2345.67"));
    EXPECT_EQ(dados->CDS_Cargos->recordCount(), 1);  // the table's jobs, filtered on the one asked
    EXPECT_TRUE(dados->CDS_Cargos->filtered());
    abreFuncionario(8);
    EXPECT_EQ(dados->SalarioCargo(QStringLiteral("01001")), Currency());
    // the level look-up that follows is not hidden by the filter left behind
    EXPECT_EQ(dados->SalarioNivel(QStringLiteral("02001"), 1, true), money("1000"));
}

TEST_F(Salarios, SumOfFixedEarningsOnABaseSalary)
{
    fixo(7, "120", "V", " ", "100");        // 100,00
    fixo(7, "121", "P", "M", "10");         // 10 % of 1 412,00
    fixo(7, "122", "P", "S", "5");          // 5 % of the base 2 000,00
    fixo(7, "123", "V", " ", "50", 5, 4);   // exhausted
    fixo(7, "501", "V", " ", "80");         // a deduction
    fixo(7, "124", "V", " ", "70", 0, 999, 2);  // another company
    EXPECT_EQ(dados->SomaFixos(7, money("2000")), money("341.2"));
    EXPECT_EQ(dados->CDS_RdeFix->recordCount(), 3);
}

// --- fixed items valued for a number of days ------------------------------------------------

TEST_F(Salarios, FixedItemsProRataForSeventeenDaysToTheTenThousandth)
{
    funcionario(7, QStringLiteral("JOAO"), QStringLiteral("01001"), 3);  // level salary 2 345,67
    fixo(7, "120", "V", " ", "100");   // 100 / 30 x 17 = 56,66666..     -> 56,6667
    fixo(7, "121", "P", "M", "10");    // 141,20 / 30 x 17 = 80,01333..  -> 80,0133
    fixo(7, "122", "P", "S", "5");     // 117,2835 / 30 x 17 = 66,46065  -> 66,4606 (tie to even)
    fixo(7, "150", "P", "D", "10");    // 10 % of (2 345,67 + 100) = 244,567 -> 138,58796.. -> 138,5880
    fixo(7, "560", "V", " ", "50");    // a deduction: 28,3333, written but not summed
    fixo(7, "130", "V", " ", "20", 4, 3);  // exhausted: untouched
    componente("150", "101");
    componente("150", "120");
    componente("900", "120", "777");   // another formula listing item 120: its cache follows
    abreFuncionario(7);

    EXPECT_EQ(SalarioNivelFixos(*dados, 7, 17), money("341.7286"));
    EXPECT_EQ(valorFixo(7, "120"), money("56.6667"));
    EXPECT_EQ(valorFixo(7, "121"), money("80.0133"));
    EXPECT_EQ(valorFixo(7, "122"), money("66.4606"));
    EXPECT_EQ(valorFixo(7, "150"), money("138.588"));
    EXPECT_EQ(valorFixo(7, "560"), money("28.3333"));
    EXPECT_EQ(valorFixo(7, "130"), money("-1"));
    EXPECT_EQ(vlcod("150", "101"), money("2345.67"));
    EXPECT_EQ(vlcod("900", "120"), money("56.6667"));
    EXPECT_EQ(BaseFormulaFixo(*dados, QStringLiteral("150")), money("2402.3367"));
    EXPECT_EQ(BaseFormulaFixo(*dados, QStringLiteral("999")), Currency());
}

TEST_F(Salarios, ZeroDaysValueNothingAndThirtyDaysKeepTheMonth)
{
    funcionario(7, QStringLiteral("JOAO"), QStringLiteral("01001"), 1);
    fixo(7, "120", "V", " ", "100");
    fixo(7, "122", "P", "S", "5");
    abreFuncionario(7);
    EXPECT_EQ(SalarioNivelFixos(*dados, 7, 0), Currency());
    EXPECT_EQ(valorFixo(7, "120"), Currency());
    EXPECT_EQ(SalarioNivelFixos(*dados, 7, 30), money("150"));
    EXPECT_EQ(valorFixo(7, "120"), money("100"));
    EXPECT_EQ(valorFixo(7, "122"), money("50"));
}

TEST_F(Salarios, FormulaBaseIsTheMonthlyValueOfTheEmployeesOwnComponents)
{
    funcionario(7, QStringLiteral("JOAO"), QStringLiteral("02001"), 1);   // level salary 1 000,00
    funcionario(8, QStringLiteral("MARIA"), QStringLiteral("02001"), 1);
    fixo(7, "120", "V", " ", "300");
    fixo(7, "150", "P", "D", "10");    // over item 120
    fixo(7, "151", "P", "D", "10");    // over the salary
    fixo(8, "125", "V", " ", "500");   // only Maria holds item 125
    fixo(7, "152", "P", "D", "10");    // over item 125, which Joao does not hold
    componente("150", "120");
    componente("151", "101");
    componente("152", "125");

    abreFuncionario(8);
    SalarioNivelFixos(*dados, 8, 30);  // Maria's 500,00 goes into the cache of item 125
    abreFuncionario(7);
    EXPECT_EQ(SalarioNivelFixos(*dados, 7, 15), money("215"));
    EXPECT_EQ(valorFixo(7, "120"), money("150"));
    EXPECT_EQ(valorFixo(7, "151"), money("50"));   // 1 000 x 10 % = 100, for 15 days 50
    EXPECT_EQ(valorFixo(7, "150"), money("15"));   // 300 x 10 % = 30 for the month, 15 for 15 days
    EXPECT_EQ(valorFixo(7, "152"), Currency());    // no value of another employee enters it
}

TEST_F(Salarios, WithoutFixedItemsTheSalaryStillGoesIntoItsComponents)
{
    funcionario(7, QStringLiteral("JOAO"), QStringLiteral("01001"), 2);
    componente("150", "101", "1");
    componente("160", "101", "1");
    abreFuncionario(7);
    EXPECT_EQ(SalarioNivelFixos(*dados, 7, 30), Currency());
    EXPECT_EQ(vlcod("150", "101"), money("2000"));
    EXPECT_EQ(vlcod("160", "101"), money("2000"));
}

TEST_F(Salarios, FixedItemsWithoutALevelAreLeftAlone)
{
    funcionario(7, QStringLiteral("JOAO"), QStringLiteral("01001"), QVariant());
    fixo(7, "120", "V", " ", "100");
    componente("150", "101", "5");
    abreFuncionario(7);
    EXPECT_EQ(SalarioNivelFixos(*dados, 7, 30), Currency());
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Nivel salarial do funcionário JOAO não definido")});
    EXPECT_EQ(valorFixo(7, "120"), money("-1"));
    EXPECT_EQ(vlcod("150", "101"), money("5"));
}

TEST_F(Salarios, HourlyValueOfSalaryAndFixedEarnings)
{
    funcionario(7, QStringLiteral("JOAO"), QStringLiteral("01001"), 1);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET SALARIO = 2200 WHERE CODIGO = 7"));
    fixo(7, "120", "V", " ", "220");
    fixo(7, "121", "V", " ", "1000", 3, 3);  // its last application: left out here
    fixo(7, "501", "V", " ", "99");          // a deduction
    abreFuncionario(7);
    EXPECT_EQ(SomaRdeFixas(*dados), money("11"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET JORNADA = 0 WHERE CODIGO = 7"));
    abreFuncionario(7);
    EXPECT_EQ(SomaRdeFixas(*dados), Currency());
}

TEST_F(Salarios, FixedItemsOfTheLevelByMode)
{
    funcionario(7, QStringLiteral("JOAO"), QStringLiteral("01001"), 2);  // 2 000,00
    fixo(7, "120", "V", " ", "100");
    fixo(7, "121", "P", "S", "10");   // 200,00
    fixo(7, "150", "P", "D", "50");   // over 120 and 121
    componente("150", "120");
    componente("150", "121");
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (7, 1, '032026', '120', 0, 0, 40)"));
    abreFuncionario(7);
    // mode 0: 100 + 200 + 50 % of this month's items 120 and 121 (40,00)
    EXPECT_EQ(ValorFixosNivel(*dados, 7, 0, QStringLiteral("01001")), money("320"));
    // mode 1: the listed values of both components (300,00) raised by 50 %
    EXPECT_EQ(ValorFixosNivel(*dados, 7, 1, QStringLiteral("01001")), money("450"));
    ClientDataSet &lista = *dados->CDS_CodDepend;
    EXPECT_EQ(lista.recordCount(), 2);
    EXPECT_EQ(lista.sum(QStringLiteral("VALOR")), money("300"));
    EXPECT_EQ(ValorFixosNivel(*dados, 7, 2, QStringLiteral("01001")), Currency());
}

// --- the value of a formula ---------------------------------------------------------------------

struct FormulaCaso {
    const char *nome;
    int operacao;
    const char *fator;
    int extras;
    const char *base;
    const char *quantidade;
    int jornada;
    const char *esperado;
};

class ValorDaFormula : public ::testing::TestWithParam<FormulaCaso> {};

TEST_P(ValorDaFormula, ByItsOperation)
{
    const FormulaCaso &c = GetParam();
    EXPECT_EQ(ValorFormula(c.operacao, money(c.fator), c.extras, money(c.base), money(c.quantidade), c.jornada),
              money(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Operacoes, ValorDaFormula,
    ::testing::Values(
        FormulaCaso{"horaria", 0, "150", 0, "2200", "2", 220, "30"},
        FormulaCaso{"horaria_hora_arredondada", 0, "50", 0, "1000", "1.5", 220, "3.4091"},  // 4,5455 x 1,5 x 50 %
        FormulaCaso{"horaria_sem_jornada", 0, "150", 0, "2200", "2", 0, "0"},
        FormulaCaso{"diaria_dia_acrescido", 1, "50", 0, "3000", "2", 220, "300"},
        FormulaCaso{"diaria_percentual_do_dia", 1, "50", 1, "3000", "2", 220, "100"},
        FormulaCaso{"diaria_fator_zero", 1, "0", 0, "3000", "2", 220, "0"},
        FormulaCaso{"diaria_arredondada_uma_vez", 1, "33.33", 0, "1000", "1", 220, "44.4433"},
        FormulaCaso{"percentual_sem_quantidade", 2, "12.5", 0, "1234.56", "9", 220, "154.32"},
        FormulaCaso{"outra_operacao", 3, "100", 0, "1000", "1", 220, "0"}),
    [](const ::testing::TestParamInfo<FormulaCaso> &info) { return std::string(info.param.nome); });

TEST(ValorFixoDoItem, ValueOrPercentageOfItsBase)
{
    const Currency salario = money("2000"), minimo = money("1412");
    EXPECT_EQ(ValorFixo(QStringLiteral("V"), QStringLiteral("S"), money("100"), salario, minimo, std::nullopt), money("100"));
    EXPECT_EQ(ValorFixo(QStringLiteral("P"), QStringLiteral("M"), money("10"), salario, minimo, std::nullopt), money("141.2"));
    EXPECT_EQ(ValorFixo(QStringLiteral("P"), QStringLiteral("S"), money("7.5"), salario, minimo, std::nullopt), money("150"));
    EXPECT_EQ(ValorFixo(QStringLiteral("P"), QStringLiteral("D"), money("10"), salario, minimo, money("555")), money("55.5"));
    EXPECT_EQ(ValorFixo(QStringLiteral("P"), QStringLiteral("D"), money("10"), salario, minimo, std::nullopt), Currency());
    EXPECT_EQ(ValorFixo(QStringLiteral("P"), QStringLiteral(""), money("10"), salario, minimo, std::nullopt), Currency());
}

// --- print-selection marks and the history view -------------------------------------------------

TEST_F(Salarios, PrintMarksOfJobs)
{
    dados->MarcaTodosCargos(1);  // every job of every company and table
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CARGOSSALARIOS WHERE IMPRIM = 1")).toInt(), 4);
    ClientDataSet &c = *dados->CDS_Cargos;
    c.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    c.paramByName(QStringLiteral("WTAB")).setAsInteger(1);
    c.open();
    c.setIndexFieldNames(QStringLiteral("CODIGO"));
    c.first();
    dados->MarcaCargoAtual(1);  // already 1: stays on the job
    EXPECT_EQ(c.recNo(), 1);
    dados->MarcaCargoAtual(0);
    EXPECT_EQ(c.recNo(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM CARGOSSALARIOS WHERE CODIGO = '01001' AND EMPRESA = 1 AND TABELA = 1"))
                  .toInt(),
              0);
    dados->MarcaTodosCargos(0);
    EXPECT_EQ(c.fieldByName(QStringLiteral("IMPRIM")).asInteger(), 0);  // refreshed
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CARGOSSALARIOS WHERE IMPRIM = 0")).toInt(), 4);
}

TEST_F(Salarios, TogglingAMarkAndTheUsersSectors)
{
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET IMPRIM = 2 WHERE CODIGO = '02001'"));
    ClientDataSet &c = *dados->CDS_Cargos;
    c.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    c.paramByName(QStringLiteral("WTAB")).setAsInteger(1);
    c.open();
    ASSERT_TRUE(c.locate(QStringLiteral("CODIGO"), {QStringLiteral("02001")}));
    dados->InverteImprim(c);
    EXPECT_EQ(c.fieldByName(QStringLiteral("IMPRIM")).asInteger(), 0);
    dados->InverteImprim(c);
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM CARGOSSALARIOS WHERE CODIGO = '02001'")).toInt(), 1);

    for (int usuario : {3, 4})
        exec(QStringLiteral("INSERT INTO SETUSU (CODIGO, EMPRESA, CODUSU, IMPRIM) VALUES ('001001001', 1, ?, 0)"), {usuario});
    dados->MarcaTodosSetUsu(1, nullptr);
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM SETUSU WHERE CODUSU = 3")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM SETUSU WHERE CODUSU = 4")).toInt(), 0);
}

TEST_F(Salarios, HistoryOfAMonthOfTheCurrentCompany)
{
    for (int empresa : {1, 2})
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                            "VALUES (7, ?, '022026', '120', 0, ?)"),
             {empresa, empresa * 10});
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                        "VALUES (7, 1, '022026', '101', 0, 1000)"));
    AbreRdeGeral(*dados, 7, QStringLiteral("022026"));
    ClientDataSet &r = *dados->CDS_RdeGeral;
    ASSERT_EQ(r.recordCount(), 2);
    EXPECT_EQ(r.recNo(), 1);
    EXPECT_EQ(r.fieldByName(QStringLiteral("CODRDE")).asString(), QStringLiteral("101"));
    r.next();
    EXPECT_EQ(r.fieldByName(QStringLiteral("VALOR")).asCurrency(), money("10"));
}

} // namespace
