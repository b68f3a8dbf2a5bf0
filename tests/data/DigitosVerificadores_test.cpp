#include "data/DigitosVerificadores.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

struct Caso {
    const char *nome;
    const char *numero;
    bool valido;
};

TEST(DigitoCPF, PersonNumbers)
{
    const Caso casos[] = {
        {"valid", "52998224725", true},
        {"validClassic", "11144477735", true},
        {"firstCheckDigitFromRemainder1IsZero", "12345678909", true},   // first sum leaves remainder 1
        {"firstCheckDigitFromRemainder0IsZero", "10000000604", true},   // first sum leaves remainder 0
        {"bothCheckDigitsZero", "10000003700", true},
        {"wrongFirstDigit", "52998224735", false},
        {"wrongSecondDigit", "52998224726", false},
        {"swappedDigits", "25998224725", false},
        {"empty", "", true},
        {"blankFixedWidthColumn", "           ", true},
        {"paddedWithBlanks", "52998224725   ", true},
        {"tenCharacters", "5299822472", false},
        {"oneCharacter", "5", false},
        {"punctuation", "529.982.247-25", false},
        {"letters", "5299822472A", false},
        {"letterInTheBase", "52998X24725", false},
        {"extraCharactersNotLookedAt", "52998224725XY", true},
        // One repeated digit: the check digits come out right, but no such CPF is issued.
        {"allOnes", "11111111111", false},
        {"allZeros", "00000000000", false},
        {"allNinesPadded", "99999999999   ", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DigitoCPF(QString::fromUtf8(c.numero), DocumentoCPF), c.valido) << c.nome;
}

TEST(DigitoCPF, CompanyNumbers)
{
    const Caso casos[] = {
        {"valid", "11222333000181", true},
        {"bancoDoBrasil", "00000000000191", true},
        {"secondCheckDigitZero", "33719665000109", true},
        {"wrongFirstDigit", "11222333000191", false},
        {"wrongSecondDigit", "11222333000182", false},
        {"empty", "", true},
        {"tenCharacters", "1122233300", false},
        {"elevenCharacters", "11222333000", false},
        {"thirteenCharacters", "1122233300018", false},
        {"punctuation", "11.222.333/0001-81", false},
        {"letters", "1122233300018A", false},
        {"allZeros", "00000000000000", false},
        {"allOnes", "11111111111111", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DigitoCPF(QString::fromUtf8(c.numero), DocumentoCNPJ), c.valido) << c.nome;
}

TEST(DigitoCPF, UnknownKindIsRefused)
{
    EXPECT_FALSE(DigitoCPF(QStringLiteral("52998224725"), 2));
    EXPECT_FALSE(DigitoCPF(QStringLiteral("52998224725"), -1));
    // A valid CPF is not a CNPJ.
    EXPECT_FALSE(DigitoCPF(QStringLiteral("52998224725"), DocumentoCNPJ));
}

TEST(CalculaDigitos, CompletesTheBase)
{
    EXPECT_EQ(CalculaDigitosCPF(QStringLiteral("529982247")), QStringLiteral("25"));
    EXPECT_EQ(CalculaDigitosCNPJ(QStringLiteral("112223330001")), QStringLiteral("81"));
    EXPECT_EQ(CalculaDigitoPIS(QStringLiteral("1205641254")), QStringLiteral("5"));
    EXPECT_EQ(CalculaDigitoConta(QStringLiteral("12345")), QStringLiteral("5"));
    EXPECT_EQ(CalculaDigitosCPF(QStringLiteral("52998224")), QString());
    EXPECT_EQ(CalculaDigitosCNPJ(QStringLiteral("11222333000A")), QString());
    EXPECT_EQ(CalculaDigitoConta(QStringLiteral("123456789")), QString());
}

const Caso CasosPIS[] = {
    {"valid", "12056412545", true},
    {"validNit", "17033259504", true},
    {"remainder1GivesZero", "12034567830", true},
    {"remainder0GivesZero", "12034567880", true},
    {"wrongDigit", "12056412548", false},
    {"remainder1WithTenAsDigit", "12034567831", false},
    {"punctuation", "120.56412.54-5", false},
    {"letters", "1205641254X", false},
    {"paddedWithBlanks", " 12056412545 ", true},
    {"allZeros", "00000000000", false},
    {"allOnes", "11111111111", false},
};

TEST(DigitoPIS, ChecksAndWarnsOfShortNumbers)
{
    for (const auto &c : CasosPIS) {
        test::ScopedPrompter prompter;
        EXPECT_EQ(DigitoPIS(QString::fromUtf8(c.numero)), c.valido) << c.nome;
        EXPECT_TRUE(prompter->messages().isEmpty()) << c.nome;
    }
    for (const char *curto : {"1205641254", "", "1"}) {
        test::ScopedPrompter prompter;
        EXPECT_FALSE(DigitoPIS(QString::fromUtf8(curto))) << curto;
        EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Numero do PIS não pode ter menos de 11 digitos")})
            << curto;
    }
}

TEST(ValidaPIS, SameRuleWithoutMessage)
{
    test::ScopedPrompter prompter;
    for (const auto &c : CasosPIS)
        EXPECT_EQ(ValidaPIS(QString::fromUtf8(c.numero)), c.valido) << c.nome;
    EXPECT_FALSE(ValidaPIS(QString()));
    EXPECT_FALSE(ValidaPIS(QStringLiteral("1205641254")));
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST(DigitoConta, Bank237Accounts)
{
    const struct {
        const char *nome;
        const char *conta;
        const char *digito;
        bool valido;
    } casos[] = {
        {"valid", "12345", "5", true},
        {"wrongDigit", "12345", "6", false},
        {"eightDigits", "98765432", "2", true},
        {"leadingZero", "0123456", "0", true},      // remainder 0: digit "0"
        {"remainder1GivesZero", "1009", "0", true},
        {"remainder0GivesZero", "1003", "0", true},
        {"oneDigit", "1", "9", true},
        {"emptyAccount", "", "0", false},
        {"emptyDigit", "12345", "", false},
        {"twoCharacterDigit", "12345", "55", false},
        {"letterDigit", "1009", "P", false},
        {"nineDigitsRunOutOfWeights", "123456789", "0", false},
        {"punctuation", "12.345", "5", false},
        {"blanksAround", " 12345 ", " 5", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DigitoConta(QString::fromUtf8(c.conta), QString::fromUtf8(c.digito)), c.valido) << c.nome;
}

} // namespace
