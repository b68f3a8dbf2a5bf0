#include "employees/HorarioFuncionario.h"
#include "employees/RiscosAmbiente.h"

#include <gtest/gtest.h>

namespace zuzaz {
namespace {

std::optional<QTime> h(int hora, int minuto = 0)
{
    return QTime(hora, minuto);
}

QString texto(const std::optional<QTime> &t)
{
    return t ? t->toString(QStringLiteral("hh:mm")) : QStringLiteral("-");
}

// A weekday row drawn from a schedule: entry, exit, break and the spans between them.
TEST(HorarioDoDia, SpansOfTheDayAndOfTheBreak)
{
    struct Caso {
        const char *nome;
        std::optional<QTime> e1, s1, e2, s2;
        const char *entrada, *saida, *interSai, *interRet, *jorDia, *interMin;
    };
    const std::optional<QTime> nada;
    const Caso casos[] = {
        {"eight to five, lunch from twelve to one", h(8), h(12), h(13), h(17), "08:00", "17:00", "12:00", "13:00", "09:00",
         "01:00"},
        {"two pairs with a two-hour break", h(8), h(12), h(14), h(18), "08:00", "18:00", "12:00", "14:00", "10:00", "02:00"},
        {"one shift only: exit at the first pair's exit, no break", h(7), h(13), nada, nada, "07:00", "13:00", "-", "-",
         "06:00", "-"},
        {"night shift past midnight", h(22), h(2), h(3), h(6), "22:00", "06:00", "02:00", "03:00", "08:00", "01:00"},
        {"minutes kept", h(7, 30), h(11, 45), h(13, 15), h(17, 20), "07:30", "17:20", "11:45", "13:15", "09:50", "01:30"},
        {"a schedule without entry has no span", nada, h(12), h(13), h(17), "-", "17:00", "12:00", "13:00", "-", "01:00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const HorarioDia d = HorarioDoDia(c.e1, c.s1, c.e2, c.s2);
        EXPECT_EQ(texto(d.entrada), QString::fromLatin1(c.entrada));
        EXPECT_EQ(texto(d.saida), QString::fromLatin1(c.saida));
        EXPECT_EQ(texto(d.interSai), QString::fromLatin1(c.interSai));
        EXPECT_EQ(texto(d.interRet), QString::fromLatin1(c.interRet));
        EXPECT_EQ(texto(d.jorDia), QString::fromLatin1(c.jorDia));
        EXPECT_EQ(texto(d.interMin), QString::fromLatin1(c.interMin));
    }
}

TEST(HorarioDoDia, WeekdayNamesAndQuestion)
{
    EXPECT_EQ(NomeDiaSemana(1), QStringLiteral("Seg"));
    EXPECT_EQ(NomeDiaSemana(7), QStringLiteral("Dom"));
    EXPECT_EQ(NomeDiaSemana(8), QStringLiteral("Var"));
    EXPECT_TRUE(NomeDiaSemana(0).isEmpty());
    EXPECT_TRUE(NomeDiaSemana(9).isEmpty());
    EXPECT_EQ(TextoGravarHorarioPara(6), QString::fromUtf8("Gravar Horário Para : Sab"));
}

// A risk period needs its start; its closing date may not come before it.
TEST(PeriodoRisco, StartRequiredAndCloseNotBeforeIt)
{
    const QDate ini(2026, 3, 1);
    EXPECT_TRUE(RecusaPeriodoRisco(std::nullopt, std::nullopt).has_value());
    EXPECT_TRUE(RecusaPeriodoRisco(std::nullopt, ini).has_value());
    EXPECT_FALSE(RecusaPeriodoRisco(ini, std::nullopt).has_value());
    EXPECT_FALSE(RecusaPeriodoRisco(ini, ini).has_value()) << "closed on the day it starts";
    EXPECT_TRUE(RecusaPeriodoRisco(ini, ini.addDays(-1)).has_value());
}

} // namespace
} // namespace zuzaz
