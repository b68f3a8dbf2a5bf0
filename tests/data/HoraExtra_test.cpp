// Overtime of item "110": hours typed as h,mm turned into decimal hours through the
// minutes table, the hour of the salary and the company's premium.
#include "data/ModuloDadosFixture.h"

#include "data/Dados1.h"
#include "data/HoraExtra.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

TEST(HoraExtra, MinutesAreTheTwoDigitsAfterTheComma)
{
    EXPECT_EQ(minutosDaEntrada(money("10.30")), 30);
    EXPECT_EQ(minutosDaEntrada(money("10.3")), 30);
    EXPECT_EQ(minutosDaEntrada(money("10.05")), 5);
    EXPECT_EQ(minutosDaEntrada(money("10.059")), 5);
    EXPECT_EQ(minutosDaEntrada(money("10")), 0);
    EXPECT_EQ(minutosDaEntrada(money("-2.45")), 45);
}

TEST(HoraExtra, DecimalHoursTakeTheFactorOfTheMinutes)
{
    const auto tabela = [](int minutos) -> std::optional<Currency> {
        if (minutos == 30)
            return money("0.5");
        if (minutos == 20)
            return money("0.3333");
        return std::nullopt;
    };
    EXPECT_EQ(horasDecimais(money("10.30"), tabela), money("10.5"));
    EXPECT_EQ(horasDecimais(money("2.20"), tabela), money("2.3333"));
    EXPECT_EQ(horasDecimais(money("8"), tabela), money("8"));  // whole hours stay as they are
    EXPECT_EQ(horasDecimais(money("0.30"), tabela), money("0.5"));
    EXPECT_EQ(horasDecimais(money("1.75"), tabela), money("2.25"));  // 75 minutes: 1,25 h
    EXPECT_EQ(horasDecimais(money("-1.30"), tabela), money("-1.5"));
}

struct Caso {
    const char *nome;
    const char *codigo;
    const char *horas;
    const char *salario;
    int jornada;
    const char *extr110;
    const char *esperado;
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

const Caso casos[] = {
    {"50% sobre hora redonda", "110", "10", "2200", 220, "50", "150"},
    {"hora arredondada antes do adicional, empate para o par", "110", "2.5", "1412", 220, "50", "24.0682"},
    {"100% com jornada de 180", "110", "3", "2700", 180, "100", "90"},
    {"sem adicional", "110", "4", "2200", 220, "0", "40"},
    {"outro codigo", "125", "10", "2200", 220, "50", "0"},
    {"codigo em branco", "", "10", "2200", 220, "50", "0"},
    {"jornada zero", "110", "10", "2200", 0, "50", "0"},
};

class ValorDaHoraExtra : public ::testing::TestWithParam<Caso> {};

TEST_P(ValorDaHoraExtra, Valor)
{
    const Caso &c = GetParam();
    EXPECT_EQ(valorHoraExtra(QString::fromLatin1(c.codigo), money(c.horas), money(c.salario), c.jornada,
                             money(c.extr110)),
              money(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Casos, ValorDaHoraExtra, ::testing::ValuesIn(casos));

class HoraExtraDoFuncionario : public ModuloDados {
protected:
    void SetUp() override
    {
        ModuloDados::SetUp();
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, EXTR110, EXTR125) VALUES (1, 'EMPRESA', 50, 100)"));
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, EXTR110) VALUES (2, 'OUTRA', 80)"));
        funcionario(7, QStringLiteral("JOAO"));  // JORNADA 220
        abreFuncionario(7);
    }
};

TEST_F(HoraExtraDoFuncionario, HoursAndMinutesThroughTheMinutesTable)
{
    TDMdados1 dados1(*dados);
    // hour 10,00, with 50 % 15,00
    EXPECT_EQ(dados1.ValorHoraExtra(QStringLiteral("110"), money("10"), money("2200")), money("150"));
    EXPECT_EQ(dados1.ValorHoraExtra(QStringLiteral("110"), money("10.30"), money("2200")), money("157.5"));
    EXPECT_EQ(dados1.ValorHoraExtra(QStringLiteral("110"), money("2.20"), money("2200")), money("34.9995"));
    EXPECT_EQ(dados1.ValorHoraExtra(QStringLiteral("110"), money("0.01"), money("2200")), money("0.2505"));
    EXPECT_EQ(dados1.ValorHoraExtra(QStringLiteral("125"), money("10"), money("2200")), Currency());
}

TEST_F(HoraExtraDoFuncionario, PremiumOfTheSessionsCompanyAndTheEmployeesHours)
{
    TDMdados1 dados1(*dados);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET JORNADA = 180 WHERE CODIGO = 7"));
    abreFuncionario(7);
    EXPECT_EQ(dados1.ValorHoraExtra(QStringLiteral("110"), money("1"), money("1800")), money("15"));
    sessao().CodEmpresa = 2;
    EXPECT_EQ(dados1.ValorHoraExtra(QStringLiteral("110"), money("1"), money("1800")), money("18"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET JORNADA = 0 WHERE CODIGO = 7"));
    abreFuncionario(7);
    EXPECT_EQ(dados1.ValorHoraExtra(QStringLiteral("110"), money("1"), money("1800")), Currency());
}

} // namespace
