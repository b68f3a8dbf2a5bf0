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

TEST(RegrasRescisao, TheDaysOfAResignationsNoticeNotWorked)
{
    // CLT art. 487 §2º: the employer may deduct the notice's days the employee did not work.
    struct Caso {
        const char *nome;
        QDate aviso, saida;
        int dias, esperado;
    } casos[] = {
        {"left on the notice date: none of it worked", QDate(2026, 12, 1), QDate(2026, 12, 1), 30, 30},
        {"worked 10 of the 30 days", QDate(2026, 12, 1), QDate(2026, 12, 10), 30, 20},
        {"worked it whole (notice + 29)", QDate(2026, 12, 1), QDate(2026, 12, 30), 30, 0},
        {"left after the notice's end", QDate(2026, 12, 1), QDate(2027, 1, 5), 30, 0},
        {"no notice date", QDate(), QDate(2026, 12, 10), 30, 0},
        {"a notice of no days", QDate(2026, 12, 1), QDate(2026, 12, 1), 0, 0},
        {"exit before the notice", QDate(2026, 12, 10), QDate(2026, 12, 1), 30, 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DiasAvisoNaoCumpridos(c.aviso, c.saida, c.dias), c.esperado) << c.nome;
}

TEST(RegrasRescisao, TheFgtsFineIsTheCausesRateOfTheBalanceAndTheTerminationsDeposits)
{
    // A balance of 10,000.00 typed for the GRRF and a termination whose FGTS base is
    // 5,000.00: 8 % of it, 400.00, is deposited too, so the base is 10,400.00 (2 % for an
    // apprentice: 10,100.00). Lei 8.036/1990 art. 18 §1º 40 %, §2º and CLT art. 484-A 20 %.
    struct Caso {
        const char *nome;
        int causa;
        const char *motivo, *aliquota, *base, *valor;
    } casos[] = {
        {"dismissal without cause", 2, "02", "8", "10400.00", "4160.00"},
        {"agreement of both parties", 8, "33", "8", "10400.00", "2080.00"},
        {"mutual fault", 5, "05", "8", "10400.00", "2080.00"},
        {"resignation", 4, "07", "8", "10400.00", "0.00"},
        {"just cause", 1, "01", "8", "10400.00", "0.00"},
        {"apprentice dismissed without cause", 2, "02", "2", "10100.00", "4040.00"},
        {"a worker without FGTS rate", 2, "02", "0", "10000.00", "4000.00"},
    };
    for (const Caso &c : casos) {
        const MultaFGTS m = CalculaMultaFGTS(*Currency::parse(QStringLiteral("10000")),
                                             *Currency::parse(QStringLiteral("5000")),
                                             *Currency::parse(QString::fromLatin1(c.aliquota)),
                                             PercentualMultaFGTS(c.causa, QString::fromLatin1(c.motivo)));
        EXPECT_EQ(m.base.toPlainText(2), QString::fromLatin1(c.base)) << c.nome;
        EXPECT_EQ(m.valor.toPlainText(2), QString::fromLatin1(c.valor)) << c.nome;
    }
    // the deposit and the fine are money in cents: 1,234.57 x 8 % = 98.7656 is 98.77,
    // and (0 + 98.77) x 40 % = 39.508 is 39.51
    const MultaFGTS centavos = CalculaMultaFGTS(Currency(), *Currency::parse(QStringLiteral("1234.57")),
                                                Currency::fromInt(8), 40);
    EXPECT_EQ(centavos.base.toPlainText(4), QStringLiteral("98.7700"));
    EXPECT_EQ(centavos.valor.toPlainText(4), QStringLiteral("39.5100"));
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
