#include "employees/RegrasDependentes.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

QDate d(int dia, int mes, int ano)
{
    return QDate(ano, mes, dia);
}

TEST(RegrasDependentes, FamilyAllowanceEndsOnTheFourteenthBirthday)
{
    const struct {
        const char *nome;
        QDate nascimento;
        QDate baixa;
    } casos[] = {
        {"ordinary birthday", d(10, 3, 2015), d(10, 3, 2029)},
        {"last day of the year", d(31, 12, 2010), d(31, 12, 2024)},
        {"first day of the year", d(1, 1, 2011), d(1, 1, 2025)},
        {"leap-day birth reaches it in a common year: the day after 28 February", d(29, 2, 2012), d(1, 3, 2026)},
        {"28 February of a leap year stays on the 28th", d(28, 2, 2012), d(28, 2, 2026)},
        {"1 March of a leap year stays on 1 March", d(1, 3, 2012), d(1, 3, 2026)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(BaixaSalarioFamilia(c.nascimento), c.baixa) << c.nome;
    EXPECT_FALSE(BaixaSalarioFamilia(QDate()).isValid());
}

TEST(RegrasDependentes, DayCareAidEndsOnTheSameDaySixMonthsLater)
{
    const struct {
        const char *nome;
        QDate nascimento;
        QDate baixaAux;
    } casos[] = {
        {"January gives July of the same year", d(20, 1, 2024), d(20, 7, 2024)},
        {"June gives December of the same year", d(15, 6, 2024), d(15, 12, 2024)},
        {"July gives January of the next year", d(31, 7, 2024), d(31, 1, 2025)},
        {"August gives February of the next year", d(20, 8, 2023), d(20, 2, 2024)},
        {"December gives June of the next year", d(15, 12, 2024), d(15, 6, 2025)},
        {"29 August reaches the leap day of a leap February", d(29, 8, 2023), d(29, 2, 2024)},
        {"29 August before a common February: 1 March", d(29, 8, 2022), d(1, 3, 2023)},
        {"30 August before a leap February: 1 March", d(30, 8, 2023), d(1, 3, 2024)},
        {"31 August before a leap February: 1 March", d(31, 8, 2023), d(1, 3, 2024)},
        {"31 March into a 30-day September: 1 October", d(31, 3, 2024), d(1, 10, 2024)},
        {"30 March into September keeps the 30th", d(30, 3, 2024), d(30, 9, 2024)},
        {"31 December into a 30-day June: 1 July", d(31, 12, 2023), d(1, 7, 2024)},
        {"leap-day birth: 29 August", d(29, 2, 2024), d(29, 8, 2024)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(BaixaAuxilioCreche(c.nascimento), c.baixaAux) << c.nome;
    EXPECT_FALSE(BaixaAuxilioCreche(QDate()).isValid());
}

TEST(RegrasDependentes, BenefitsEndWhenTheCutOffIsOnOrBeforeToday)
{
    const QDate hoje = d(15, 6, 2024);
    const struct {
        const char *nome;
        QDate nascimento;
        QDate hoje;
        bool encerraSF;
        bool encerraCreche;
    } casos[] = {
        {"child of 9: allowance goes on, day-care over", d(10, 3, 2015), hoje, false, true},
        {"16 years old: allowance over", d(10, 3, 2008), hoje, true, true},
        {"14th birthday today: allowance over on the day", d(15, 6, 2010), hoje, true, true},
        {"14th birthday tomorrow: allowance goes on", d(16, 6, 2010), hoje, false, true},
        {"six months today: day-care over on the day", d(15, 12, 2023), hoje, false, true},
        {"six months tomorrow: day-care goes on", d(16, 12, 2023), hoje, false, false},
        {"born in August, cut-off in February: over", d(20, 8, 2023), hoje, false, true},
        {"born in January, cut-off in July: goes on", d(20, 1, 2024), hoje, false, false},
        {"born on the 31st, June has no 31st: goes on to 30 June", d(31, 12, 2023), d(30, 6, 2024), false, false},
        {"born on the 31st, over on 1 July", d(31, 12, 2023), d(1, 7, 2024), false, true},
        {"leap-day birth, 14 years later on 28 February: goes on", d(29, 2, 2012), d(28, 2, 2026), false, true},
        {"leap-day birth, 14 years later on 1 March: over", d(29, 2, 2012), d(1, 3, 2026), true, true},
        {"no reference day: nothing ends", d(10, 3, 2008), QDate(), false, false},
    };
    for (const auto &c : casos) {
        const CortesDependente r = CalculaCortesDependente(c.nascimento, c.hoje);
        EXPECT_EQ(r.baixa, BaixaSalarioFamilia(c.nascimento)) << c.nome;
        EXPECT_EQ(r.baixaAux, BaixaAuxilioCreche(c.nascimento)) << c.nome;
        EXPECT_EQ(r.encerraSalarioFamilia, c.encerraSF) << c.nome;
        EXPECT_EQ(r.encerraAuxilioCreche, c.encerraCreche) << c.nome;
    }
    const CortesDependente vazio = CalculaCortesDependente(QDate(), hoje);
    EXPECT_FALSE(vazio.baixa.isValid());
    EXPECT_FALSE(vazio.baixaAux.isValid());
    EXPECT_FALSE(vazio.encerraSalarioFamilia);
    EXPECT_FALSE(vazio.encerraAuxilioCreche);
}

TEST(RegrasDependentes, OnlyTheFirstEmploymentLinkKeepsDependants)
{
    EXPECT_TRUE(AceitaDependentes(QVariant()));
    EXPECT_TRUE(AceitaDependentes(1));
    EXPECT_FALSE(AceitaDependentes(2));
    EXPECT_FALSE(AceitaDependentes(3));
}

TEST(RegrasDependentes, KindsOfDependantForTheIncomeTax)
{
    EXPECT_EQ(ItensTipoDependenciaIR(), QStringList({S("03 Conjuge"), S("04 Filho(a)"), S("06 Enteado(a)"),
                                                     S("08 Pai ou Mãe"), S("10 Agregado/Outro")}));
    const char *longos[] = {"03 - Conjuge / Companheiro(a)", "04 - Filho(a)", "06 - Enteado(a)", "08 - Pai/Mãe",
                            "10 - Agregado/Outros"};
    int i = 0;
    for (const QString &item : ItensTipoDependenciaIR()) {
        const QString codigo = CodigoTipoDependenciaIR(item);
        EXPECT_EQ(codigo.size(), 2) << item.toStdString();
        EXPECT_EQ(DescricaoTipoDependenciaIR(codigo), S(longos[i++])) << item.toStdString();
    }
    EXPECT_EQ(DescricaoTipoDependenciaIR(QStringLiteral("05")), QString());
    EXPECT_EQ(DescricaoTipoDependenciaIR(QString()), QString());
    EXPECT_EQ(CodigoTipoDependenciaIR(QString()), QString());
}

} // namespace
