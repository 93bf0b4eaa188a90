// Print settings: defaults, margin units and their text, header and footer macros.
#include "print/HeaderFooterText.h"
#include "print/PrintSettings.h"
#include "program/ProgramValues.h"

#include <gtest/gtest.h>

namespace {

// A margin in millimetres and the value that the same margin shows in unit.
struct UnitCase {
    MarginUnit unit;
    double millimetres;
    double shown;
};
class MarginUnitTest : public testing::TestWithParam<UnitCase> {};
// Conversion must agree in both directions within 1e-9. For example, 13 mm is 13000 / 25.4, about
// 511.81, thousandths of an inch.
TEST_P(MarginUnitTest, ConvertsBothWays)
{
    const UnitCase c = GetParam();
    EXPECT_NEAR(millimetresTo(c.unit, c.millimetres), c.shown, 1e-9);
    EXPECT_NEAR(millimetresFrom(c.unit, c.shown), c.millimetres, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Cases, MarginUnitTest,
                         testing::Values(UnitCase{MarginUnit::Millimetres, 13, 13},
                                         UnitCase{MarginUnit::Centimetres, 13, 1.3},
                                         UnitCase{MarginUnit::Inches, 25.4, 1},
                                         UnitCase{MarginUnit::Inches, 0.5, 0.5 / 25.4},
                                         UnitCase{MarginUnit::ThousandthsOfInch, 25.4, 1000},
                                         UnitCase{MarginUnit::ThousandthsOfInch, 13, 13000 / 25.4}));

// A value, the locale to show it in, and the exact text expected.
struct TextCase {
    const char *locale;
    double value;
    const char *text;
};
class MarginTextTest : public testing::TestWithParam<TextCase> {};
// marginText uses the locale's decimal separator and up to 15 significant digits, with trailing
// zeros dropped: 13 / 25.4 gives "0,511811023622047", 13 gives "13" and 0 gives "0".
TEST_P(MarginTextTest, ShowsUpToFifteenDigitsWithoutTrailingZeros)
{
    const QLocale locale(QString::fromLatin1(GetParam().locale));
    EXPECT_EQ(marginText(GetParam().value, locale), QString::fromUtf8(GetParam().text));
    // What is shown reads back as the same number.
    const auto back = parseMargin(QString::fromUtf8(GetParam().text), locale);
    ASSERT_TRUE(back.has_value());
    // The tolerance is relative for values above 1 and a flat 1e-12 below 1, so a value near 511.8
    // may be off by about 5e-10.
    EXPECT_NEAR(*back, GetParam().value, 1e-12 * std::max(1.0, GetParam().value));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, MarginTextTest,
    testing::Values(TextCase{"pl_PL", 13, "13"}, TextCase{"pl_PL", 1.3, "1,3"},
                    TextCase{"pl_PL", 0.5, "0,5"}, TextCase{"en_US", 0.5, "0.5"},
                    TextCase{"pl_PL", 13 / 25.4, "0,511811023622047"},
                    TextCase{"pl_PL", 13000 / 25.4, "511,811023622047"},
                    TextCase{"pl_PL", 1234, "1234"}, TextCase{"pl_PL", 0, "0"}));

// An input text, its locale, whether it should parse and, if it does, the value it should give.
struct ParseCase {
    const char *locale;
    const char *text;
    bool isNumber;
    double value;
};
class ParseMarginTest : public testing::TestWithParam<ParseCase> {};
// Empty or blank text, letters, a unit after the number, and "inf" are all refused. Spaces around
// a number and a minus sign are accepted. Each case is read only with its own locale's decimal
// separator.
TEST_P(ParseMarginTest, ReadsTheLocalesNumbersOnly)
{
    const auto v = parseMargin(QString::fromUtf8(GetParam().text), QLocale(QString::fromLatin1(GetParam().locale)));
    EXPECT_EQ(v.has_value(), GetParam().isNumber);
    if (v && GetParam().isNumber) {
        EXPECT_DOUBLE_EQ(*v, GetParam().value);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, ParseMarginTest,
                         testing::Values(ParseCase{"pl_PL", "", false, 0}, ParseCase{"pl_PL", "  ", false, 0},
                                         ParseCase{"pl_PL", "abc", false, 0}, ParseCase{"pl_PL", "1,5", true, 1.5},
                                         ParseCase{"pl_PL", " 2 ", true, 2}, ParseCase{"pl_PL", "1,5mm", false, 0},
                                         ParseCase{"en_US", "1.5", true, 1.5}, ParseCase{"pl_PL", "-3", true, -3},
                                         ParseCase{"pl_PL", "inf", false, 0}));

// Each pair is a template and its expected expansion, with page 3 of "12", a title path and a
// fixed time in the Polish locale.
class MacroTest : public testing::TestWithParam<std::pair<const char *, const char *>> {};
TEST_P(MacroTest, ExpandsKnownNamesInAnyCaseAndLeavesTheRest)
{
    MacroValues v;
    v.pageNumber = 3;
    v.pageCount = QStringLiteral("12");
    v.title = QStringLiteral("/home/ala/kod.php");
    v.now = QDateTime(QDate(2008, 5, 17), QTime(14, 5, 9));
    v.locale = QLocale(QStringLiteral("pl_PL"));
    EXPECT_EQ(expandMacros(QString::fromUtf8(GetParam().first), v), QString::fromUtf8(GetParam().second));
}
// In "$x$PAGENUM$", "$x$" is no macro, so "$x" stays and its closing dollar opens "$PAGENUM$",
// which gives "$x3". A lone "$" and an empty text come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, MacroTest,
    testing::Values(std::pair{"Strona: $PAGENUM$ z $PAGECOUNT$", "Strona: 3 z 12"},
                    std::pair{"$pagenum$/$PageCount$", "3/12"}, std::pair{"$TITLE$", "/home/ala/kod.php"},
                    std::pair{"$DATE$", "17.05.2008"}, std::pair{"$TIME$", "14:05:09"},
                    std::pair{"$DATETIME$", "17.05.2008 14:05:09"},
                    std::pair{"$TIMEDATE$", "14:05:09 17.05.2008"},
                    // Other text between dollars stays; its closing dollar may open a macro.
                    std::pair{"$5 $NAZWA$", "$5 $NAZWA$"}, std::pair{"$x$PAGENUM$", "$x3"},
                    std::pair{"$$PAGENUM$$", "$3$"}, std::pair{"koszt $", "koszt $"},
                    std::pair{"", ""}));

// Each margin default is checked by index in millimetres, so adding or reordering margins changes
// the expected list.
TEST(PrintSettingsTest, DefaultsOfANewDocument)
{
    const PrintSettings s = defaultPrintSettings(ProgramValues{});
    EXPECT_EQ(s.copies, 1);
    EXPECT_EQ(s.margins.unit, MarginUnit::Millimetres);
    const double expected[Margins::kCount] = {13, 13, 25, 30, 0, 15, 19, 2, 2, 0.5};
    for (int i = 0; i < Margins::kCount; ++i)
        EXPECT_DOUBLE_EQ(s.margins.value(i), expected[i]) << i;
    EXPECT_FALSE(s.margins.mirrorMargins);
    EXPECT_FALSE(s.lineNumbers);
    EXPECT_FALSE(s.lineNumbersInMargin);
    EXPECT_TRUE(s.highlight);
    EXPECT_FALSE(s.colors);
    EXPECT_TRUE(s.wrap);
    EXPECT_EQ(s.header.frameTypes, FrameBox | FrameShaded);
    EXPECT_EQ(s.footer.frameTypes, FrameLine);
    EXPECT_EQ(s.header.shadedColor, rgbColour(0xC0, 0xC0, 0xC0));

    const PrintFont arial{QStringLiteral("Arial"), 10, 0, rgbColour(0, 0, 0)};
    PrintFont small = arial;
    small.pointSize = 6;
    const std::vector<HeaderFooterItem> header{
        {QString(), arial, ItemAlignment::Left, 1},
        {QStringLiteral("Strona: $PAGENUM$ z $PAGECOUNT$"), arial, ItemAlignment::Right, 1},
        {QStringLiteral("$TITLE$"), arial, ItemAlignment::Left, 2},
        {QStringLiteral("Data: $DATE$. Czas: $TIME$"), small, ItemAlignment::Right, 2}};
    EXPECT_EQ(s.header.items, header);
    const std::vector<HeaderFooterItem> footer{
        {QStringLiteral("$PAGENUM$/$PAGECOUNT$"), arial, ItemAlignment::Right, 1},
        {QStringLiteral("Wydruk z programu Kalvero 2008 v.1.0 dev"), small, ItemAlignment::Left, 1}};
    EXPECT_EQ(s.footer.items, footer);
}

// The footer's second item names the version as "v." followed by VersionNumber, a space and
// VersionSuffix.
TEST(PrintSettingsTest, FooterNamesTheVersionOfTheProgram)
{
    ProgramValues values;
    values.VersionNumber = QStringLiteral("2.5");
    values.VersionSuffix = QStringLiteral("beta");
    EXPECT_EQ(defaultPrintSettings(values).footer.items[1].text,
              QStringLiteral("Wydruk z programu Kalvero 2008 v.2.5 beta"));
}

TEST(PrintSettingsTest, RenumberingKeepsTheOrderOfLinesAndClosesGaps)
{
    HeaderFooter block;
    for (int line : {3, 7, 3, 10})
        block.items.push_back({QString::number(line), {}, ItemAlignment::Left, line});
    block.renumberLines();
    std::vector<int> lines;
    for (const HeaderFooterItem &item : block.items)
        lines.push_back(item.lineNumber);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 1, 3}));
    EXPECT_EQ(block.lineCount(), 3);
}

} // namespace
