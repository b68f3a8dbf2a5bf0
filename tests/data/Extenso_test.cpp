#include "data/Extenso.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency valor(const char *texto)
{
    return *Currency::parseBrazilian(QString::fromUtf8(texto));
}

TEST(ValorExtenso, WritesReaisAndCentavos)
{
    test::ScopedPrompter prompter;
    // Each expected text is exact, blanks included.
    const struct {
        const char *nome;
        const char *valor;
        const char *extenso;
    } casos[] = {
        {"thousandsUnitsAndCents", "1234,56", "Um Mil, Duzentos e Trinta e Quatro Reais, e Cinquenta e Seis Centavos."},
        {"roundThousands", "2000", "Dois Mil Reais."},
        {"oneReal", "1", " Um Real."},
        {"oneCent", "0,01", "Um Centavo."},
        {"exactlyOneHundred", "100", " cem Reais."},
        {"oneHundredAndOne", "101", " Cento e Um Reais."},
        {"teens", "15", " Quinze Reais."},
        {"tenIsNotATeen", "10", " Dez Reais."},
        {"tensAndUnits", "99,99", "Noventa e Nove Reais, e Noventa e Nove Centavos."},
        {"realWithCents", "1,50", "Um Real, e Cinquenta Centavos."},
        {"thousandAndCents", "1000,10", "Um Mil Reais, e Dez Centavos."},
        {"thousandAndSmallUnits", "1001", "Um Mil,  Um Reais."},
        {"thousandAndOneHundred", "1100", "Um Mil,  cem Reais."},
        {"highest", "999999,99",
         "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e Noventa e Nove Centavos."},
        {"hundredThousand", "100000", "cem Mil Reais."},
        {"twelveThousandCents", "12000,12", "Doze Mil Reais, e Doze Centavos."},
        {"thirdDecimalRounded", "0,015", "Dois Centavos."},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValorExtenso(valor(c.valor)), QString::fromUtf8(c.extenso)) << c.nome;
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST(ValorExtenso, ZeroGivesEmptyWithoutMessage)
{
    test::ScopedPrompter prompter;
    EXPECT_EQ(ValorExtenso(Currency()), QString());
    // Less than half a cent is zero on the receipt, not a lone ".".
    EXPECT_EQ(ValorExtenso(valor("0,004")), QString());
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST(ValorExtenso, OutOfRangeShowsTheMessageAndGivesEmpty)
{
    for (const char *fora : {"-0,01", "1000000", "999999,991"}) {
        test::ScopedPrompter prompter;
        EXPECT_EQ(ValorExtenso(valor(fora)), QString()) << fora;
        ASSERT_EQ(prompter->messages().size(), 1) << fora;
        EXPECT_EQ(prompter->messages().at(0),
                  QStringLiteral("O valor está fora do intervalo permitido.O número deve ser maior ou igual a zero e "
                                 "menor que 999.999,99. Se não for corrigido o número não será escrito por extenso."));
    }
}

TEST(QuebraExtenso, ShortTextFillsTheFirstLineWithStars)
{
    const Textensos t = QuebraExtenso(QStringLiteral("Dois Mil Reais."));
    EXPECT_EQ(t.Linha1, QStringLiteral("Dois Mil Reais. ") + QString(65, QLatin1Char('*')));
    EXPECT_EQ(t.Linha1.size(), 81);
    EXPECT_EQ(t.Linha2, QStringLiteral(" ") + QString(80, QLatin1Char('*')));

    const Textensos exato = QuebraExtenso(QString(80, QLatin1Char('a')));
    EXPECT_EQ(exato.Linha1, QString(80, QLatin1Char('a')) + QLatin1Char(' '));

    const Textensos vazio = QuebraExtenso(QString());
    EXPECT_EQ(vazio.Linha1, QStringLiteral(" ") + QString(80, QLatin1Char('*')));
}

TEST(QuebraExtenso, LongTextBreaksAfterTheLastBlankBeforeColumn80)
{
    const QString texto = QStringLiteral(
        "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e Noventa e Nove Centavos.");
    ASSERT_GT(texto.size(), 80);
    const Textensos t = QuebraExtenso(texto);
    // The blank after "... e Noventa e" is column 80; "Nove" would pass it.
    EXPECT_EQ(t.Linha1, QStringLiteral("Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e Noventa e "));
    EXPECT_LE(t.Linha1.size(), 80);
    const QString resto = QStringLiteral("Nove Centavos.");
    EXPECT_EQ(t.Linha2, resto + QString(160 - texto.size(), QLatin1Char('*')));
}

TEST(QuebraExtenso, BreakRules)
{
    // A blank exactly at column 80 is a break; the blanks after it are dropped.
    const QString a = QString(79, QLatin1Char('a')) + QStringLiteral("   bbb");
    const Textensos ta = QuebraExtenso(a);
    EXPECT_EQ(ta.Linha1, QString(79, QLatin1Char('a')) + QLatin1Char(' '));
    EXPECT_EQ(ta.Linha2, QStringLiteral("bbb") + QString(160 - a.size(), QLatin1Char('*')));

    // A hyphen breaks too and stays on the first line.
    const QString b = QString(70, QLatin1Char('a')) + QStringLiteral("-") + QString(20, QLatin1Char('b'));
    const Textensos tb = QuebraExtenso(b);
    EXPECT_EQ(tb.Linha1, QString(70, QLatin1Char('a')) + QLatin1Char('-'));
    EXPECT_TRUE(tb.Linha2.startsWith(QString(20, QLatin1Char('b')) + QLatin1Char('*')));

    // One word longer than the line: nothing to break at before the stars.
    const QString c = QString(90, QLatin1Char('c'));
    const Textensos tc = QuebraExtenso(c);
    EXPECT_EQ(tc.Linha1, c);
    EXPECT_EQ(tc.Linha2, QString(69, QLatin1Char('*')));

    // A text longer than 160 gets no stars and never crashes.
    const QString d = QString(100, QLatin1Char('d')) + QStringLiteral(" ") + QString(100, QLatin1Char('e'));
    const Textensos td = QuebraExtenso(d);
    EXPECT_EQ(td.Linha1, QString(100, QLatin1Char('d')) + QLatin1Char(' '));
    EXPECT_EQ(td.Linha2, QString(100, QLatin1Char('e')));
}

} // namespace
