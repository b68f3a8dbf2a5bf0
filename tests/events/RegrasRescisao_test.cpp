#include "events/RegrasRescisao.h"

#include <gtest/gtest.h>

namespace zuzaz {
namespace {

TEST(RegrasRescisao, LeavingTheNoticeDateOffersTheExitTwentyNineDaysLater)
{
    EXPECT_EQ(SaidaPeloAviso(QDate(2026, 3, 1)), QDate(2026, 3, 30));
    EXPECT_EQ(SaidaPeloAviso(QDate(2026, 12, 10)), QDate(2027, 1, 8));  // across the year
    EXPECT_FALSE(SaidaPeloAviso(QDate()).isValid());
}

TEST(RegrasRescisao, ExitDateChecks)
{
    struct Caso {
        const char *nome;
        QDate aviso, saida, admissao;
        QString esperado;
    } casos[] = {
        {"exit before notice", QDate(2026, 3, 10), QDate(2026, 3, 9), QDate(2020, 1, 1), TextoSaidaAntesAviso},
        {"exit before admission", QDate(), QDate(2019, 5, 1), QDate(2020, 1, 1), TextoSaidaAntesAdmissao},
        {"both: notice message first", QDate(2026, 3, 10), QDate(2019, 5, 1), QDate(2020, 1, 1),
         TextoSaidaAntesAviso},
        {"exit on the notice day", QDate(2026, 3, 10), QDate(2026, 3, 10), QDate(2020, 1, 1), QString()},
        {"exit on the admission day", QDate(), QDate(2020, 1, 1), QDate(2020, 1, 1), QString()},
        {"no exit typed", QDate(2026, 3, 10), QDate(), QDate(2020, 1, 1), QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValidaDataSaida(c.aviso, c.saida, c.admissao), c.esperado) << c.nome;
}

TEST(RegrasRescisao, SalaryDaysAreTheExitDayOnlyWhenTheExitIsAfterTheNotice)
{
    EXPECT_EQ(DiasSalarioDaSaida(QDate(2026, 3, 1), QDate(2026, 3, 30)), 30);
    EXPECT_EQ(DiasSalarioDaSaida(QDate(2026, 3, 1), QDate(2026, 4, 7)), 7);
    EXPECT_EQ(DiasSalarioDaSaida(QDate(2026, 3, 1), QDate(2026, 3, 1)), std::nullopt);  // unchanged
}

TEST(RegrasRescisao, YearsOfServiceAreWholeYearsCompleted)
{
    // Lei 12.506/2011: 30 days plus 3 per whole year of service; the years are counted
    // by anniversaries, never rounded up.
    struct Caso {
        const char *nome;
        QDate admissao, aviso;
        int anos;
    } casos[] = {
        {"11 months", QDate(2025, 5, 2), QDate(2026, 4, 1), 0},
        {"one day short of a year", QDate(2025, 5, 2), QDate(2026, 5, 1), 0},
        {"the anniversary", QDate(2025, 5, 2), QDate(2026, 5, 2), 1},
        {"1 year 10 months (rounded this was 2)", QDate(2024, 6, 1), QDate(2026, 4, 1), 1},
        {"1 year 6 months", QDate(2024, 1, 1), QDate(2025, 7, 2), 1},
        {"3 years 5 months", QDate(2022, 11, 3), QDate(2026, 4, 3), 3},
        {"admitted on 29 February, anniversary on 28 February", QDate(2024, 2, 29), QDate(2025, 2, 28), 1},
        {"notice before the admission", QDate(2026, 5, 2), QDate(2026, 5, 1), 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(AnosDeServico(c.admissao, c.aviso), c.anos) << c.nome;
}

TEST(RegrasRescisao, MonthsOfServiceRoundHalvesToEven)
{
    const QDate adm(2024, 1, 1);
    EXPECT_EQ(MesesTrabalhados(adm, adm.addDays(45)), 2);  // 1.5 -> 2
    EXPECT_EQ(MesesTrabalhados(adm, adm.addDays(75)), 2);  // 2.5 -> 2
    EXPECT_EQ(MesesTrabalhados(adm, adm.addDays(76)), 3);
    EXPECT_EQ(MesesTrabalhados(adm, adm.addDays(14)), 0);
    EXPECT_EQ(DivideArredondaPar(-45, 30), -2);
    EXPECT_EQ(DivideArredondaPar(-75, 30), -2);
}

TEST(RegrasRescisao, NoticeDaysOfTheCause)
{
    const QDate aviso(2026, 3, 2);
    struct Caso {
        const char *nome;
        int causa;
        QDate saida;
        int anos;
        std::optional<int> tabela;
        int esperado;
    } casos[] = {
        {"cause 3 indemnified, 2 years", 3, aviso, 2, 36, 66},
        {"resignation indemnified: 30 whatever the years", 4, aviso, 2, 36, 30},
        {"resignation worked, 3 years: 30, never 39", 4, aviso.addDays(29), 3, 39, 30},
        {"cause 19 indemnified", 19, aviso, 2, 36, 66},
        {"cause 3 worked notice: table only", 3, aviso.addDays(29), 2, 36, 36},
        {"cause 2 same dates: table only", 2, aviso, 2, 36, 36},
        {"22 years without a row: the ceiling of 90", 2, aviso.addDays(29), 22, std::nullopt, 90},
        {"22 years indemnified without a row", 3, aviso, 25, std::nullopt, 120},
        {"missing row below 22 years adds nothing", 2, aviso.addDays(29), 5, std::nullopt, 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DiasAvisoDaCausa(c.causa, aviso, c.saida, c.anos, c.tabela), c.esperado) << c.nome;
}

TEST(RegrasRescisao, MonthsBeforeTheExitCrossIntoThePreviousYear)
{
    struct Caso {
        QDate saida;
        int antes, mes, ano;
    } casos[] = {
        {QDate(2026, 1, 15), 2, 11, 2025}, {QDate(2026, 1, 15), 1, 12, 2025}, {QDate(2026, 2, 10), 2, 12, 2025},
        {QDate(2026, 2, 10), 1, 1, 2026},  {QDate(2026, 7, 31), 2, 5, 2026},
    };
    for (const auto &c : casos) {
        const MesAnoRef r = MesAntes(c.saida, c.antes);
        EXPECT_EQ(r.mes, c.mes) << c.saida.toString().toStdString() << " " << c.antes;
        EXPECT_EQ(r.ano, c.ano) << c.saida.toString().toStdString() << " " << c.antes;
    }
    EXPECT_EQ(MesAnoDaData(QDate(2026, 2, 10)), QStringLiteral("022026"));
}

} // namespace
} // namespace zuzaz
