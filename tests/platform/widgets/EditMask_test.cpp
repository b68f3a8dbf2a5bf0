#include "platform/widgets/EditMask.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using zuzaz::EditMask;

namespace {

struct MaskCase {
    const char *name;
    QString mask;
    QString qtMask;         // what QLineEdit is given
    bool saveLiterals;
    QString typed;          // what the user types (digits/letters only)
    QString stored;         // what the field receives
    QString shownForStored; // what the edit shows for the stored value
};

// Named in test listings by the case's name alone.
void PrintTo(const MaskCase &c, std::ostream *os)
{
    *os << c.name;
}

class EditMaskCases : public ::testing::TestWithParam<MaskCase> {};

// Each mask the screens use, typed into a real masked QLineEdit: the mask reaches Qt
// right, the stored text keeps or drops the literals as the mask says, and the stored
// value comes back into the edit in place.
TEST_P(EditMaskCases, TypedTextIsStoredAndShownAgain)
{
    const MaskCase &c = GetParam();
    const EditMask mask(c.mask);
    EXPECT_EQ(mask.qtInputMask(), c.qtMask);
    EXPECT_EQ(mask.saveLiterals(), c.saveLiterals);

    QLineEdit edit;
    edit.setInputMask(mask.qtInputMask());
    edit.setText(c.typed);
    EXPECT_TRUE(mask.isComplete(edit.displayText())) << edit.displayText().toStdString();
    EXPECT_EQ(mask.storedText(edit.displayText()), c.stored);
    EXPECT_EQ(mask.editText(c.stored), c.shownForStored);

    // Round trip through the edit again.
    edit.setText(mask.editText(c.stored));
    EXPECT_EQ(mask.storedText(edit.displayText()), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenMasks, EditMaskCases,
    ::testing::Values(
        MaskCase{"Date", "!99/99/0000;1;_", "00/00/9999;_", true, "31122026", "31/12/2026", "31/12/2026"},
        MaskCase{"MonthYear", "00/0000;0;_", "99/9999;_", false, "032026", "032026", "03/2026"},
        MaskCase{"Time", "!90:00;1;_", "09:99;_", true, "0930", "09:30", "09:30"},
        MaskCase{"Cnae", "00.00-0/00;0;_", "99.99-9/99;_", false, "1234567", "1234567", "12.34-5/67"},
        MaskCase{"Cpf", "000.000.000-00;0;_", "999.999.999-99;_", false, "12345678909", "12345678909",
                 "123.456.789-09"},
        MaskCase{"Cnpj", "00.000.000/0000-00;0;_", "99.999.999/9999-99;_", false, "11222333000181",
                 "11222333000181", "11.222.333/0001-81"},
        MaskCase{"CepWithoutFields", "00000-999", "99999-000;_", true, "40000100", "40000-100", "40000-100"},
        MaskCase{"Sector", "000.000.000;0;_", "999.999.999;_", false, "001002003", "001002003", "001.002.003"},
        MaskCase{"Phone", "(00)0000-0000;0;_", "(99)9999-9999;_", false, "7132221111", "7132221111",
                 "(71)3222-1111"},
        MaskCase{"UpperLetters", ">LLL;1;_", ">AAA;_", true, "abc", "ABC", "ABC"}),
    [](const ::testing::TestParamInfo<MaskCase> &info) { return std::string(info.param.name); });

TEST(EditMask, NothingTypedStoresEmptyAndPartlyTypedIsIncomplete)
{
    const EditMask date(QStringLiteral("!99/99/0000;1;_"));
    EXPECT_TRUE(date.isBlank(QStringLiteral("__/__/____")));
    EXPECT_EQ(date.storedText(QStringLiteral("__/__/____")), QString());
    EXPECT_FALSE(date.isComplete(QStringLiteral("31/12/20__")));
    // Literals after the last typed character are not stored.
    EXPECT_EQ(date.storedText(QStringLiteral("31/12/____")), QStringLiteral("31/12"));

    const EditMask cep(QStringLiteral("00000-999;0;_"));
    EXPECT_TRUE(cep.isComplete(QStringLiteral("40000-___")));  // the last three are optional
    EXPECT_EQ(cep.storedText(QStringLiteral("40000-___")), QStringLiteral("40000"));
}

TEST(EditMask, FormatTextShowsStoredDigitsWithLiteralsAndLeavesEmptyEmpty)
{
    const EditMask sector(QStringLiteral("000.000.000;0;_"));
    EXPECT_EQ(sector.formatText(QStringLiteral("001002003")), QStringLiteral("001.002.003"));
    EXPECT_EQ(sector.formatText(QString()), QString());
    const EditMask dep(QStringLiteral("000.000"));
    EXPECT_EQ(dep.formatText(QStringLiteral("001002")), QStringLiteral("001.002"));
}

TEST(EditMask, EscapedAndQtSpecialLiteralsStayLiterals)
{
    // "\0" is a literal zero, "_" a blank; a literal that is a mask letter for Qt is escaped.
    const EditMask m(QStringLiteral("\\0_X-00;1;*"));
    EXPECT_EQ(m.qtInputMask(), QStringLiteral("\\0 \\X-99;*"));
    EXPECT_EQ(m.blank(), QLatin1Char('*'));
    EXPECT_EQ(m.storedText(QStringLiteral("0 X-12")), QStringLiteral("0 X-12"));
}

} // namespace
