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
    // The cause's eSocial reason says what notice it has; the table holds the whole
    // notice of Lei 12.506/2011 (30 + 3 per whole year), never added to another 30.
    struct Caso {
        const char *nome;
        int causa;
        const char *motivo;
        int anos;
        std::optional<int> tabela;
        int esperado;
    } casos[] = {
        {"dismissal without cause, 2 years: the table's 36", 2, "02", 2, 36, 36},
        {"a cause numbered 3 or 19 of reason 02: the table's days, not 30 + 36", 19, "02", 2, 36, 36},
        {"end of a fixed-term contract (06): no notice", 3, "06", 2, 36, 0},
        {"just cause (01): no notice", 1, "01", 5, 45, 0},
        {"resignation: 30 whatever the years", 4, "07", 3, 39, 30},
        {"a public servant's resignation (cause 9, reason 07): 30, never 39", 9, "07", 3, 39, 30},
        {"cause 4 without a reason: the resignation", 4, "", 3, 39, 30},
        {"cause 9 without a reason: the table", 9, "", 3, 39, 39},
        {"no row, 5 years: the law's 30 + 15", 2, "02", 5, std::nullopt, 45},
        {"no row, 25 years: at most 90", 2, "02", 25, std::nullopt, 90},
        {"no row, under a year: 30", 2, "", 0, std::nullopt, 30},
        {"agreement of both parties (33), 3 years: the table's whole notice", 8, "33", 3, 39, 39},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DiasAvisoDaCausa(AvisoPelaCausa(c.causa, QString::fromLatin1(c.motivo)), c.anos, c.tabela),
                  c.esperado)
            << c.nome;
    EXPECT_EQ(AvisoPelaCausa(9, QStringLiteral(" 07 ")), AvisoDaCausa::PedidoDemissao);
    EXPECT_EQ(AvisoPelaCausa(3, QStringLiteral("06")), AvisoDaCausa::SemAviso);
    EXPECT_EQ(AvisoPelaCausa(8, QStringLiteral("33")), AvisoDaCausa::Acordo);
}

TEST(RegrasRescisao, TheFgtsFineRateFollowsTheCause)
{
    // Lei 8.036/1990 art. 18 §§1º-2º and CLT art. 484-A I b, by the cause's eSocial reason.
    struct Caso {
        int causa;
        const char *motivo;
        int esperado;
    } casos[] = {
        {2, "02", 40}, {10, "02", 40}, {3, "03", 40}, {2, "17", 40}, {2, "47", 40},
        {8, "33", 20}, {5, "05", 20}, {5, "27", 20},
        {1, "01", 0},  {3, "06", 0},   {4, "07", 0},  {6, "10", 0},  {7, "38", 0}, {4, "04", 0},
        {2, "", 40},   {8, "", 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(PercentualMultaFGTS(c.causa, QString::fromLatin1(c.motivo)), c.esperado)
            << c.causa << " " << c.motivo;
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
