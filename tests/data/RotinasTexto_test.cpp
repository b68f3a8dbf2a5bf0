#include "data/RotinasTexto.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency valor(const char *texto)
{
    return *Currency::parseBrazilian(QString::fromUtf8(texto));
}

struct CasoPreenche {
    const char *nome;
    const char *texto;
    int largura;
    int modo;
    const char *esperado;
};

TEST(PreencheEspacos, TrimsCutsAndFillsByMode)
{
    const CasoPreenche casos[] = {
        {"blanksAroundFilledOnTheRight", " ab ", 5, 0, "ab   "},
        {"blanksAroundFilledOnTheLeft", " ab ", 5, 1, "   ab"},
        {"longerTextIsCut", "abcdef", 4, 0, "abcd"},
        {"longerTextIsCutInMode1Too", "abcdef", 4, 1, "abcd"},
        {"exactWidthUnchanged", "abcd", 4, 0, "abcd"},
        {"otherModeOnlyTrims", "  ab  ", 5, 2, "ab"},
        {"otherModeStillCuts", "abcdef", 3, 7, "abc"},
        {"singleBlankGivesWidthBlanks", " ", 3, 0, "   "},
        {"emptyGivesWidthBlanks", "", 3, 1, "   "},
        {"tabsAndLineEndsAreTrimmed", "\tab\r\n", 3, 0, "ab "},
        {"zeroWidth", "ab", 0, 0, ""},
        {"negativeWidthGivesNothing", "ab", -2, 0, ""},
        {"accentsCountAsOneCharacter", "ação", 5, 0, "ação "},
    };
    for (const auto &c : casos)
        EXPECT_EQ(PreencheEspacos(QString::fromUtf8(c.texto), c.largura, c.modo), QString::fromUtf8(c.esperado))
            << c.nome;
}

TEST(ZeroEsquerda, PrependsZerosForTheTrimmedLengthAndNeverCuts)
{
    const struct {
        const char *nome;
        const char *texto;
        int largura;
        const char *esperado;
    } casos[] = {
        {"short", "12", 5, "00012"},
        {"longerUnchanged", "123456", 5, "123456"},
        {"exact", "12345", 5, "12345"},
        // The blanks are kept but do not count: two zeros for "12" in width 4.
        {"blanksKeptNotCounted", " 12 ", 4, "00 12 "},
        {"empty", "", 3, "000"},
        {"zeroWidth", "7", 0, "7"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ZeroEsquerda(QString::fromUtf8(c.texto), c.largura), QString::fromUtf8(c.esperado)) << c.nome;
}

TEST(StrZero, FillsWithZerosAndNeverCuts)
{
    EXPECT_EQ(StrZero(7, 3), QStringLiteral("007"));
    EXPECT_EQ(StrZero(1234, 3), QStringLiteral("1234"));
    EXPECT_EQ(StrZero(0, 2), QStringLiteral("00"));
    EXPECT_EQ(StrZero(5, 0), QStringLiteral("5"));
    // The sign stays after the zeros, as files written before expect.
    EXPECT_EQ(StrZero(-7, 4), QStringLiteral("00-7"));
    // Beyond 32 bits.
    EXPECT_EQ(StrZero(12345678901LL, 15), QStringLiteral("000012345678901"));
}

TEST(ValorDigitos, TwoDecimalsAsDigitsZeroFilled)
{
    const struct {
        const char *nome;
        int largura;
        const char *valor;
        const char *esperado;
    } casos[] = {
        {"decimalCommaDropped", 15, "1234,5", "000000000123450"},
        {"zero", 5, "0", "00000"},
        {"centsOnly", 6, "0,05", "000005"},
        {"signDropped", 8, "-12,34", "00001234"},
        {"roundsHalfAwayFromZero", 6, "1,005", "000101"},
        {"roundsDown", 6, "1,0049", "000100"},
        // 21.474.836,48 and more used to overflow a 32-bit conversion.
        {"beyondThirtyTwoBits", 15, "21474836,48", "000002147483648"},
        {"millions", 17, "987654321,99", "00000098765432199"},
        {"notCut", 3, "12,34", "1234"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValorDigitos(c.largura, valor(c.valor)), QString::fromUtf8(c.esperado)) << c.nome;
}

TEST(RemoveAcentos, ReplacesOnlyTheTableLetters)
{
    EXPECT_EQ(RemoveAcentos(QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ")),
              QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("João da Conceição Ávila")), QStringLiteral("Joao da Conceicao Avila"));
    // Letters outside the table stay.
    EXPECT_EQ(RemoveAcentos(QStringLiteral("crème niño ì")), QStringLiteral("crème niño ì"));
    EXPECT_EQ(RemoveAcentos(QString()), QString());
}

TEST(SoDigitos, KeepsOnlyDecimalDigits)
{
    EXPECT_EQ(SoDigitos(QStringLiteral("123.456.789-09")), QStringLiteral("12345678909"));
    EXPECT_EQ(SoDigitos(QStringLiteral("(11) 9 8765-4321")), QStringLiteral("11987654321"));
    EXPECT_EQ(SoDigitos(QStringLiteral("abc")), QString());
    // Other scripts' digits are not "0" to "9".
    EXPECT_EQ(SoDigitos(QStringLiteral("1٢3")), QStringLiteral("13"));
    // A long text is walked to the end.
    EXPECT_EQ(SoDigitos(QString(300, QLatin1Char('x')) + QStringLiteral("42")), QStringLiteral("42"));
}

TEST(SubstituiTexto, ReplacesTheOriginalOccurrencesOnly)
{
    EXPECT_EQ(SubstituiTexto(QStringLiteral("aXbXc"), QStringLiteral("X"), QStringLiteral("XY")),
              QStringLiteral("aXYbXYc"));
    EXPECT_EQ(SubstituiTexto(QStringLiteral("aXbx"), QStringLiteral("X"), QStringLiteral("-")), QStringLiteral("a-bx"));
    EXPECT_EQ(SubstituiTexto(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")), QStringLiteral("ba"));
    EXPECT_EQ(SubstituiTexto(QStringLiteral("abc"), QStringLiteral("b"), QString()), QStringLiteral("ac"));
    // An empty old text changes nothing (instead of inserting between every character).
    EXPECT_EQ(SubstituiTexto(QStringLiteral("abc"), QString(), QStringLiteral("-")), QStringLiteral("abc"));
}

TEST(LetraColuna, OnlyTheTwentySixLetters)
{
    EXPECT_EQ(LetraColuna(1), QStringLiteral("A"));
    EXPECT_EQ(LetraColuna(26), QStringLiteral("Z"));
    EXPECT_EQ(LetraColuna(27), QString());
    EXPECT_EQ(LetraColuna(0), QString());
    EXPECT_EQ(LetraColuna(-1), QString());
}

TEST(HorasSemanais, FourContractsElseZero)
{
    EXPECT_EQ(HorasSemanais(220), 44);
    EXPECT_EQ(HorasSemanais(180), 36);
    EXPECT_EQ(HorasSemanais(150), 30);
    EXPECT_EQ(HorasSemanais(120), 24);
    EXPECT_EQ(HorasSemanais(200), 0);
    EXPECT_EQ(HorasSemanais(0), 0);
    EXPECT_EQ(HorasSemanais(valor("220")), 44);
    EXPECT_EQ(HorasSemanais(valor("220,5")), 0);
    EXPECT_EQ(HorasSemanais(valor("-220")), 0);
}

TEST(ParteDecimal, TwoDigitsAfterTheComma)
{
    EXPECT_EQ(ParteDecimal(valor("1,25")), 25);
    EXPECT_EQ(ParteDecimal(valor("1234567,05")), 5);
    EXPECT_EQ(ParteDecimal(valor("3")), 0);
    EXPECT_EQ(ParteDecimal(valor("-3,4")), 40);
    EXPECT_EQ(ParteDecimal(valor("0,995")), 0);   // rounds to 1,00
    EXPECT_EQ(ParteDecimal(valor("0,994")), 99);
}

} // namespace
