#include "data/RotinasDatas.h"

#include <gtest/gtest.h>

#include <utility>

using namespace zuzaz;

namespace {

QDate d(int dia, int mes, int ano)
{
    return QDate(ano, mes, dia);
}

TEST(DiasNoMes, DaysOfTheDatesMonth)
{
    EXPECT_EQ(DiasNoMes(d(1, 2, 2024)), 29);
    EXPECT_EQ(DiasNoMes(d(29, 2, 2024)), 29);
    EXPECT_EQ(DiasNoMes(d(15, 2, 2023)), 28);
    EXPECT_EQ(DiasNoMes(d(15, 2, 1900)), 28);  // not a leap year
    EXPECT_EQ(DiasNoMes(d(15, 2, 2000)), 29);
    EXPECT_EQ(DiasNoMes(d(31, 12, 2025)), 31);
    EXPECT_EQ(DiasNoMes(d(1, 4, 2025)), 30);
    EXPECT_EQ(DiasNoMes(QDate()), 0);
}

TEST(DiferencaDatas, CompletedYears)
{
    const struct {
        const char *nome;
        QDate inicial;
        QDate final_;
        int anos;
    } casos[] = {
        {"dayBeforeBirthday", d(15, 6, 1990), d(14, 6, 2020), 29},
        {"onBirthday", d(15, 6, 1990), d(15, 6, 2020), 30},
        {"monthBefore", d(15, 6, 1990), d(20, 5, 2020), 29},
        {"monthAfter", d(15, 6, 1990), d(1, 7, 2020), 30},
        {"sameDay", d(10, 3, 2015), d(10, 3, 2015), 0},
        {"leapBirthdayOnFeb28", d(29, 2, 2000), d(28, 2, 2021), 20},
        {"leapBirthdayOnMarch1", d(29, 2, 2000), d(1, 3, 2021), 21},
        {"laterBeforeEarlier", d(15, 6, 2020), d(14, 6, 1990), -31},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DiferencaDatas(2, c.inicial, c.final_), c.anos) << c.nome;

    EXPECT_EQ(DiferencaDatas(1, d(1, 1, 2000), d(1, 1, 2020)), 0);
    EXPECT_EQ(DiferencaDatas(2, QDate(), d(1, 1, 2020)), 0);
}

TEST(NomeMes, MonthsAndThirteenthInstalments)
{
    const char *esperados[] = {"Janeiro", "Fevereiro", "Março",    "Abril",    "Maio",         "Junho",      "Julho",
                               "Agosto",  "Setembro",  "Outubro",  "Novembro", "Dezembro",     "Dec. Parc II",
                               "Dec. Parc I"};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(NomeMes(i), QString::fromUtf8(esperados[i])) << i;
    EXPECT_EQ(NomeMes(-1), QString());
    EXPECT_EQ(NomeMes(14), QString());
}

TEST(NomeDiaSemana, SundayToSaturday)
{
    // 07/01/2024 was a Sunday.
    const char *esperados[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(NomeDiaSemana(d(7 + i, 1, 2024)), QString::fromUtf8(esperados[i])) << i;
    EXPECT_EQ(NomeDiaSemana(QDate()), QString());
}

TEST(CompetenciaLegivel, MonthsAndTheTwoThirteenthRuns)
{
    const std::pair<const char *, const char *> casos[] = {
        {"122026", "12/2026"}, {"012027", "01/2027"}, {"142026", "13º - 1ª parcela/2026"},
        {"132026", "13º - 2ª parcela/2026"}, {"", ""}, {"2026", "2026"}};
    for (const auto &[chave, texto] : casos)
        EXPECT_EQ(CompetenciaLegivel(QString::fromLatin1(chave)), QString::fromUtf8(texto)) << chave;
}

} // namespace
