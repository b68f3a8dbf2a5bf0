#include "ModuloDadosFixture.h"
#include "data/RegrasCalendario.h"
#include "data/TraduzErro.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QString mensagemDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

TEST(CalendarCounts, SundaysSaturdaysAndDaysOfTheMonth)
{
    const struct {
        const char *name;
        int mes, ano;
        int dias, domingos, sabados;
    } cases[] = {
        {"march 2026 starts on a Sunday: five Sundays", 3, 2026, 31, 5, 4},
        {"january 2026 starts on a Thursday: five Saturdays", 1, 2026, 31, 4, 5},
        {"may 2026 has five Saturdays and five Sundays", 5, 2026, 31, 5, 5},
        {"november 2026: 30 days, five Sundays", 11, 2026, 30, 5, 4},
        {"april 2026: 30 days, four of each", 4, 2026, 30, 4, 4},
        {"december 2026, last month of the year", 12, 2026, 31, 4, 4},
        {"february 2026, four whole weeks", 2, 2026, 28, 4, 4},
        {"february of a leap year has 29 days", 2, 2024, 29, 4, 4},
        {"leap february ending on a Sunday adds a fifth Sunday", 2, 2032, 29, 5, 4},
        {"leap february starting on a Saturday adds a fifth Saturday", 2, 2020, 29, 4, 5},
        {"century year not divisible by 400 is not leap", 2, 1900, 28, 4, 4},
        {"century year divisible by 400 is leap", 2, 2000, 29, 4, 4},
        {"january 2027 starts on a Friday: five of each", 1, 2027, 31, 5, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ContagemMes r = ContaDiasMes(c.mes, c.ano);
        EXPECT_EQ(r.dias, c.dias);
        EXPECT_EQ(r.domingos, c.domingos);
        EXPECT_EQ(r.sabados, c.sabados);
    }
}

TEST(CalendarCounts, AnInvalidMonthCountsNothing)
{
    for (int mes : {0, 13}) {
        const ContagemMes r = ContaDiasMes(mes, 2026);
        EXPECT_EQ(r.dias, 0) << mes;
        EXPECT_EQ(r.domingos + r.sabados, 0) << mes;
    }
}

TEST(CalendarCounts, WorkingDaysSubtractSundaysAndHolidaysButNotSaturdays)
{
    const struct {
        const char *name;
        const char *mesAno;
        int domingos, feriados;
        int util;
    } cases[] = {
        {"30-day month, 4 Sundays, 2 holidays", "042026", 4, 2, 24},
        {"30-day month, 4 Sundays, 1 holiday", "042026", 4, 1, 25},
        {"31-day month without holidays", "032026", 5, 0, 26},
        {"two holidays off Sundays", "112026", 5, 2, 23},
        {"february of a common year", "022026", 4, 0, 24},
        {"february of a leap year counts 29 days", "022024", 4, 0, 25},
        {"december, the year's last month", "122026", 4, 1, 26},
        {"corrected by hand to more holidays", "042026", 4, 5, 21},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DiasUteisMesAno(QString::fromLatin1(c.mesAno), c.domingos, c.feriados), c.util);
    }
    EXPECT_EQ(DiasUteis(31, 5, 2), 24);
}

TEST(CalendarCounts, AKeyOrYearThatMakesNoDateIsTheInvalidDateError)
{
    for (const char *chave : {"132026", "002026", "", "ab2026"})
        EXPECT_EQ(mensagemDe([&] { DiasUteisMesAno(QString::fromLatin1(chave), 4, 0); }), TextoDataInvalida)
            << chave;

    const struct {
        const char *texto;
        int ano;  // 0: refused
    } anos[] = {{"2026", 2026}, {" 2024 ", 2024}, {"1999", 1999}, {"", 0},      {"   ", 0},
                {"20a6", 0},    {"-202", 0},      {"0", 0},       {"+2026", 0}, {"2026.", 0}};
    for (const auto &a : anos) {
        SCOPED_TRACE(a.texto);
        if (a.ano) {
            EXPECT_EQ(AnoDaCaixa(QString::fromLatin1(a.texto)), a.ano);
        } else {
            EXPECT_EQ(mensagemDe([&] { AnoDaCaixa(QString::fromLatin1(a.texto)); }), TextoDataInvalida);
        }
    }
}

TEST(CalendarCounts, YearFilterCarriesOnlyTheDigitsTyped)
{
    EXPECT_EQ(FiltroAnoCalendario(QStringLiteral("2026")), QStringLiteral("MESANO LIKE '%2026%'"));
    EXPECT_EQ(FiltroAnoCalendario(QStringLiteral("20' or '1'='1")), QStringLiteral("MESANO LIKE '%2011%'"));
    EXPECT_EQ(FiltroAnoCalendario(QString()), QStringLiteral("MESANO LIKE '%%'"));
}

TEST(CalendarCounts, StandardHolidayDateFromDayAndMonth)
{
    EXPECT_EQ(DataFeriadoPadrao(QStringLiteral("2104"), 2026), QDate(2026, 4, 21));
    EXPECT_EQ(DataFeriadoPadrao(QStringLiteral("2512"), 2027), QDate(2027, 12, 25));
    EXPECT_EQ(DataFeriadoPadrao(QStringLiteral("2902"), 2028), QDate(2028, 2, 29));
    for (const char *dm : {"2902", "3104", "0013", "12", "", "xx01"})
        EXPECT_EQ(mensagemDe([&] { DataFeriadoPadrao(QString::fromLatin1(dm), 2026); }), TextoDataInvalida) << dm;
}

// The month rows generated for a company from the standard holidays.
class CalendarGeneration : public test::ModuloDados {
protected:
    ClientDataSet &calend()
    {
        ClientDataSet &c = *dados->CDS_Calend;
        if (!c.active()) {
            c.paramByName(QStringLiteral("wemp")).setAsInteger(1);
            c.open();
        }
        return c;
    }
    struct Linha {
        int domingos = -1, sabados = -1, feriados = -1, util = -1;
    };
    Linha linha(const QString &mesAno, int empresa = 1)
    {
        const auto r = exec(QStringLiteral("select DOMINGOS, SABADOS, FERIASDOS, UTIL from CALENDARIO "
                                           "where MESANO = ? and EMPRESA = ?"),
                            {mesAno, empresa});
        if (r.rows.empty())
            return {};
        return {r.rows[0][0].toInt(), r.rows[0][1].toInt(), r.rows[0][2].toInt(), r.rows[0][3].toInt()};
    }
    int linhas(int empresa = 1)
    {
        return valor(QStringLiteral("select count(*) from CALENDARIO where EMPRESA = ?"), {empresa}).toInt();
    }
};

TEST_F(CalendarGeneration, TwelveMonthsWithSundaysSaturdaysHolidaysAndWorkingDays)
{
    EXPECT_EQ(GeraCalendarioAno(dados->TOLV.connection(), calend(), 1, QStringLiteral("2026")), 12);
    EXPECT_EQ(linhas(), 12);
    const struct {
        const char *mesAno;
        int domingos, sabados, feriados, util;
    } cases[] = {
        {"012026", 4, 5, 1, 26},  // 1 January
        {"022026", 4, 4, 0, 24},
        {"032026", 5, 4, 0, 26},
        {"042026", 4, 4, 1, 25},  // Tiradentes
        {"052026", 5, 5, 1, 25},  // 1 May
        {"062026", 4, 4, 0, 26},
        {"072026", 4, 4, 0, 27},
        {"082026", 5, 5, 0, 26},
        {"092026", 4, 4, 1, 25},  // 7 September
        {"102026", 4, 5, 1, 26},  // 12 October
        // 2, 15 and 20 November; the 15th is a Sunday, a rest day already: 30 - 5 - 2
        {"112026", 5, 4, 2, 23},
        {"122026", 4, 4, 1, 26},  // Christmas
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mesAno);
        const Linha l = linha(QString::fromLatin1(c.mesAno));
        EXPECT_EQ(l.domingos, c.domingos);
        EXPECT_EQ(l.sabados, c.sabados);
        EXPECT_EQ(l.feriados, c.feriados);
        EXPECT_EQ(l.util, c.util);
    }
    EXPECT_EQ(calend().recordCount(), 12);
}

TEST_F(CalendarGeneration, LeapFebruaryAndAHolidayOnASunday)
{
    GeraCalendarioAno(dados->TOLV.connection(), calend(), 1, QStringLiteral("2024"));
    const Linha fev = linha(QStringLiteral("022024"));
    EXPECT_EQ(fev.domingos, 4);
    EXPECT_EQ(fev.sabados, 4);
    EXPECT_EQ(fev.util, 25);  // 29 - 4

    // 12 October 2025 was a Sunday: subtracted once, as a Sunday.
    GeraCalendarioAno(dados->TOLV.connection(), calend(), 1, QStringLiteral("2025"));
    EXPECT_EQ(linha(QStringLiteral("022025")).util, 24);
    const Linha out = linha(QStringLiteral("102025"));
    EXPECT_EQ(out.domingos, 4);
    EXPECT_EQ(out.feriados, 0);
    EXPECT_EQ(out.util, 27);
    EXPECT_EQ(linhas(), 24);
}

TEST_F(CalendarGeneration, ExistingMonthsAreKeptAndOnlyTheMissingOnesAdded)
{
    exec(QStringLiteral("INSERT INTO CALENDARIO (MESANO, EMPRESA, DOMINGOS, SABADOS, FERIASDOS, UTIL) "
                        "VALUES ('012026', 1, 9, 9, 9, 9)"));
    exec(QStringLiteral("INSERT INTO CALENDARIO (MESANO, EMPRESA, DOMINGOS, SABADOS, FERIASDOS, UTIL) "
                        "VALUES ('062026', 1, 8, 8, 8, 8)"));
    exec(QStringLiteral("INSERT INTO CALENDARIO (MESANO, EMPRESA, DOMINGOS, SABADOS, FERIASDOS, UTIL) "
                        "VALUES ('122026', 1, 7, 7, 7, 7)"));
    // Another company's months do not count as this company's.
    exec(QStringLiteral("INSERT INTO CALENDARIO (MESANO, EMPRESA, DOMINGOS, SABADOS, FERIASDOS, UTIL) "
                        "VALUES ('032026', 2, 1, 1, 1, 1)"));

    EXPECT_EQ(GeraCalendarioAno(dados->TOLV.connection(), calend(), 1, QStringLiteral("2026")), 9);
    EXPECT_EQ(linhas(), 12);
    EXPECT_EQ(linha(QStringLiteral("012026")).util, 9);
    EXPECT_EQ(linha(QStringLiteral("062026")).util, 8);
    EXPECT_EQ(linha(QStringLiteral("122026")).util, 7);
    EXPECT_EQ(linha(QStringLiteral("032026")).util, 26);
    EXPECT_EQ(linha(QStringLiteral("032026"), 2).util, 1);

    // Again: nothing to add, nothing changed.
    EXPECT_EQ(GeraCalendarioAno(dados->TOLV.connection(), calend(), 1, QStringLiteral("2026")), 0);
    EXPECT_EQ(linhas(), 12);
    EXPECT_EQ(linha(QStringLiteral("012026")).util, 9);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(CalendarGeneration, AFilterOnAnotherYearDoesNotHideTheExistingMonths)
{
    GeraCalendarioAno(dados->TOLV.connection(), calend(), 1, QStringLiteral("2026"));
    calend().setFilter(FiltroAnoCalendario(QStringLiteral("2025")));
    calend().setFiltered(true);
    EXPECT_EQ(GeraCalendarioAno(dados->TOLV.connection(), calend(), 1, QStringLiteral("2026")), 0);
    EXPECT_EQ(linhas(), 12);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(CalendarGeneration, AnInvalidYearWritesNothing)
{
    for (const char *ano : {"", "abcd", "20x6"}) {
        EXPECT_EQ(mensagemDe([&] { GeraCalendarioAno(dados->TOLV.connection(), calend(), 1, QString::fromLatin1(ano)); }),
                  TextoDataInvalida)
            << ano;
    }
    EXPECT_EQ(linhas(), 0);
}

// The standard holidays of each month that fall off a Sunday in the year.
TEST_F(CalendarGeneration, StandardHolidaysPerMonthOffSundays)
{
    const struct {
        int ano;
        int esperado[12];
    } anos[] = {
        {2026, {1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 2, 1}},  // 15/11/2026 a Sunday
        {2027, {1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 3, 1}},  // none on a Sunday
        {2028, {1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 3, 1}},
        {2025, {1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2, 1}},  // 07/09, 12/10 and 02/11/2025 Sundays
    };
    for (const auto &a : anos)
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(FeriadosPadraoDoMes(dados->TOLV.connection(), m, a.ano), a.esperado[m - 1]) << a.ano << "/" << m;
}

// The close's calendar of a new year: the company's missing months written as "Gerar"
// writes them, the year's holidays from the standard ones, nothing already there
// touched, another company's months not counted.
TEST_F(CalendarGeneration, TheYearsCalendarMadeInOnePassKeepsWhatIsThere)
{
    exec(QStringLiteral("INSERT INTO CALENDARIO (MESANO, EMPRESA, DOMINGOS, SABADOS, FERIASDOS, UTIL) "
                        "VALUES ('022027', 1, 9, 9, 9, 9)"));
    exec(QStringLiteral("INSERT INTO CALENDARIO (MESANO, EMPRESA, DOMINGOS, SABADOS, FERIASDOS, UTIL) "
                        "VALUES ('012027', 2, 1, 1, 1, 1)"));
    const CalendarioCriado r = CriaCalendarioDoAno(dados->TOLV.connection(), 1, 2027);
    EXPECT_EQ(r.meses, 11);
    EXPECT_EQ(r.feriados, 9);
    const Linha jan = linha(QStringLiteral("012027"));
    EXPECT_EQ(jan.domingos, 5);  // 3, 10, 17, 24 and 31 January 2027
    EXPECT_EQ(jan.feriados, 1);  // 1 January, a Friday
    EXPECT_EQ(jan.util, 25);
    EXPECT_EQ(linha(QStringLiteral("022027")).util, 9);
    EXPECT_EQ(linha(QStringLiteral("012027"), 2).util, 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FERIADOS WHERE ANO = '2027' AND TIPO_DATA = '1' "
                                   "AND INI_FER = '00:01' AND FIM_FER = '23:59'")).toInt(), 9);
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FERIADOS WHERE DATA = '2027-12-25'")).toString(),
              QStringLiteral("Natal"));

    // Again: nothing is added.
    const CalendarioCriado outra = CriaCalendarioDoAno(dados->TOLV.connection(), 1, 2027);
    EXPECT_EQ(outra.meses, 0);
    EXPECT_EQ(outra.feriados, 0);
    EXPECT_EQ(linhas(), 12);
}

} // namespace
