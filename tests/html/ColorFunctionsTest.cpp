// Colour codes, colour names and attribute pieces, and the BODY tag the
// editor reads and writes back.
#include "html/BodyTag.h"
#include "html/ColorFunctions.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

using namespace ColorFunctions;

namespace {

TEST(ColorToHex, TwoUpperCaseDigitsPerChannelRedFirst)
{
    EXPECT_EQ(ColorToHex(rgb(255, 128, 0)), QStringLiteral("#FF8000"));
    EXPECT_EQ(ColorToHex(rgb(0, 0, 0)), QStringLiteral("#000000"));
    EXPECT_EQ(ColorToHex(rgb(1, 0xAB, 0x0C)), QStringLiteral("#01AB0C"));
    EXPECT_EQ(ColorToHex(0x00FF0000), QStringLiteral("#0000FF")); // blue is the high byte
}

struct HexCase {
    const char *text;
    std::optional<Color> colour;
    const char *error; // the message when there is no colour
};

class HexToColorCases : public testing::TestWithParam<HexCase> {};

TEST_P(HexToColorCases, ReadsThreePiecesOrNamesTheBadOne)
{
    QString error;
    EXPECT_EQ(HexToColor(QString::fromUtf8(GetParam().text), &error), GetParam().colour);
    EXPECT_EQ(error, QString::fromUtf8(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexToColorCases,
    testing::Values(
        HexCase{"#FF8000", rgb(255, 128, 0), ""},
        HexCase{"#ffffff", rgb(255, 255, 255), ""},
        // The first character is not looked at; characters after the seventh neither.
        HexCase{"x0000FF", rgb(0, 0, 255), ""},
        HexCase{"#123456789", rgb(0x12, 0x34, 0x56), ""},
        // A piece cut short by the end is read as far as it goes.
        HexCase{"#10203", rgb(0x10, 0x20, 3), ""},
        HexCase{"#fff", std::nullopt, "'$' is not a valid integer value"},
        HexCase{"", std::nullopt, "'$' is not a valid integer value"},
        HexCase{"#12zz56", std::nullopt, "'$zz' is not a valid integer value"},
        HexCase{"orange", std::nullopt, "'$ra' is not a valid integer value"},
        HexCase{"#-1-1-1", std::nullopt, "'$-1' is not a valid integer value"},
        HexCase{"#ąą0000", std::nullopt, "'$ąą' is not a valid integer value"}));

TEST(NormalizeColorValue, NamesBecomeCodesOtherTextLowerCase)
{
    const std::pair<const char *, const char *> cases[] = {
        {"red", "#FF0000"},   {"RED", "#FF0000"},     {"Fuchsia", "#FF00FF"},
        {"aqua", "#00FFFF"},  {"silver", "#C0C0C0"},  {"navy", "#000080"},
        {"#FFFFFF", "#ffffff"}, {"orange", "orange"}, {" red", " red"},
        {"ŻÓŁTY", "ŻÓŁty"},   {"", ""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(NormalizeColorValue(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

TEST(ParamPieces, NameBeforeFirstEqualsValueWithoutOnePairOfQuotes)
{
    struct Case {
        const char *entry, *name, *value;
    };
    const Case cases[] = {
        {"bgcolor=\"#FFFFFF\"", "bgcolor", "#FFFFFF"},
        {"text='#000000'", "text", "#000000"},
        {"link=red", "link", "red"},
        {"onload=\"a=b\"", "onload", "a=b"},
        {"nowrap", "", "nowrap"},
        {"a=\"x'", "a", "\"x'"},
        {"a=\"\"", "a", ""},
        {"a=\"", "a", "\""},
        {"a=''x''", "a", "'x'"},
        {"=x", "", "x"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ParamName(QString::fromUtf8(c.entry)), QString::fromUtf8(c.name)) << c.entry;
        EXPECT_EQ(ParamValue(QString::fromUtf8(c.entry)), QString::fromUtf8(c.value)) << c.entry;
    }
}

// A BODY tag read and written back unchanged.
struct BodyCase {
    QStringList params;
    const char *rebuilt;
};

class BodyRoundTrip : public testing::TestWithParam<BodyCase> {};

TEST_P(BodyRoundTrip, WritesKnownRowsFirstThenTheRest)
{
    QString error;
    const std::optional<BodyTag::Fields> fields = BodyTag::read(GetParam().params, &error);
    ASSERT_TRUE(fields) << error.toStdString();
    EXPECT_EQ(BodyTag::build(*fields), QString::fromUtf8(GetParam().rebuilt));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyRoundTrip,
    testing::Values(
        BodyCase{{"BGCOLOR=\"#FFFFFF\"", "onload=\"init()\""}, "<body bgcolor=\"#ffffff\" onload=\"init()\">"},
        BodyCase{{"text='#000000'", "bgcolor='#c0c0c0'"}, "<body bgcolor=\"#c0c0c0\" text=\"#000000\">"},
        BodyCase{{"background=\"Img/Tło.JPG\""}, "<body background=\"Img/Tło.JPG\">"},
        BodyCase{{}, "<body>"},
        BodyCase{{"alink=navy", "vlink=purple", "link=blue", "Text=black", "bgColor=white", "BACKGROUND=a.gif"},
                 "<body background=\"a.gif\" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" "
                 "vlink=\"#800080\" alink=\"#000080\">"},
        // The later of two values wins.
        BodyCase{{"bgcolor=red", "bgcolor=lime"}, "<body bgcolor=\"#00FF00\">"},
        // Entries without "=" or with unknown names stay as written.
        BodyCase{{"nowrap", "class='a b'", "bgcolor = red"}, "<body nowrap class='a b' bgcolor = red>"}));

TEST(BodyRead, ColourRowsGetTheirSwatch)
{
    QString error;
    const auto fields = BodyTag::read({QStringLiteral("bgcolor=red"), QStringLiteral("link=\"#0000FF\"")}, &error);
    ASSERT_TRUE(fields);
    const BodyTag::Row &bg = fields->rows[BodyTag::BgColor];
    EXPECT_TRUE(bg.on);
    EXPECT_EQ(bg.value, QStringLiteral("#FF0000"));
    EXPECT_EQ(bg.colour, rgb(255, 0, 0));
    EXPECT_EQ(fields->rows[BodyTag::Link].colour, rgb(0, 0, 255));
    EXPECT_FALSE(fields->rows[BodyTag::Text].on);
    EXPECT_FALSE(fields->rows[BodyTag::Background].on);
}

TEST(BodyRead, AColourThatIsNoCodeStopsWithTheAttributeNamed)
{
    const std::pair<const char *, const char *> cases[] = {
        {"bgcolor=#fff", "Błędny kolor w atrybucie bgcolor: #fff"},
        {"text=\"\"", "Błędny kolor w atrybucie text: "},
        {"link=orange", "Błędny kolor w atrybucie link: orange"},
        {"ALink='#12ZZ56'", "Błędny kolor w atrybucie alink: #12ZZ56"},
    };
    for (const auto &[param, message] : cases) {
        QString error;
        EXPECT_FALSE(BodyTag::read({QStringLiteral("onload=x"), QString::fromUtf8(param)}, &error)) << param;
        EXPECT_EQ(error, QString::fromUtf8(message)) << param;
    }
    // A background is a path, never a colour.
    QString error;
    EXPECT_TRUE(BodyTag::read({QStringLiteral("background=#fff")}, &error));
}

TEST(BodyBuild, RowsOffAreDroppedAndOtherLinesKeepTheirSpaces)
{
    BodyTag::Fields fields;
    fields.rows[BodyTag::Link] = {true, QStringLiteral("#0000FF"), 0};
    EXPECT_EQ(BodyTag::build(fields), QStringLiteral("<body link=\"#0000FF\">"));

    // Turned off with text still in the field: dropped.
    fields.rows[BodyTag::Text] = {false, QStringLiteral("#123456"), 0};
    // Values go out as typed, unchecked.
    fields.rows[BodyTag::Background] = {true, QStringLiteral("a \"b\".png"), 0};
    EXPECT_EQ(BodyTag::build(fields), QStringLiteral("<body background=\"a \"b\".png\" link=\"#0000FF\">"));

    fields = {};
    fields.other = BodyTag::lines(QStringLiteral("onload=x\n"));
    EXPECT_EQ(BodyTag::build(fields), QStringLiteral("<body onload=x >"));
    fields.other = BodyTag::lines(QStringLiteral("a\n\nb"));
    EXPECT_EQ(BodyTag::build(fields), QStringLiteral("<body a  b>"));
    fields.other = BodyTag::lines(QString());
    EXPECT_EQ(BodyTag::build(fields), QStringLiteral("<body>"));
}

// Where the editor works: the text with "|" at the caret and the selection
// in [ ], and whether OK may replace it.
struct PlaceCase {
    const char *text;
    const char *selected;
    bool replaces;
    std::optional<QStringList> params;
};

class BodyPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(BodyPlace, SelectsTheTagAndKnowsWhetherItWasRead)
{
    QString text = QString::fromUtf8(GetParam().text);
    const qsizetype caret = text.indexOf(u'|');
    text.remove(caret, 1);
    const BodyTag::Place place = BodyTag::locate(text, caret);
    EXPECT_EQ(text.mid(place.begin, place.end - place.begin), QString::fromUtf8(GetParam().selected));
    EXPECT_EQ(place.selectionIsTheTag, GetParam().replaces);
    EXPECT_EQ(place.params, GetParam().params);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyPlace,
    testing::Values(
        PlaceCase{"<html>\r\n<BODY BGCOLOR=\"#FFFFFF\">|x", "<BODY BGCOLOR=\"#FFFFFF\">", true,
                  QStringList{"BGCOLOR=\"#FFFFFF\""}},
        PlaceCase{"|<body text=red\r\n link=blue>", "<body text=red\r\n link=blue>", true,
                  QStringList{"text=red", "link=blue"}},
        // A line break after the name: the scanner does not see a BODY tag there.
        PlaceCase{"|<body\r\n text=red>", "<body\r\n text=red>", false, std::nullopt},
        // No "<body": the tag around the caret, not to be replaced.
        PlaceCase{"<p>a|b</p>", "<p>", false, std::nullopt},
        PlaceCase{"ab|c", "", false, std::nullopt},
        // "<body" without a ">" after it.
        PlaceCase{"|<p><body x=1", "", false, std::nullopt},
        // A tab after the name: the scanner does not see a BODY tag there.
        PlaceCase{"|<body\tbgcolor=red>", "<body\tbgcolor=red>", false, std::nullopt},
        // The first "<body" is another tag; a later BODY tag was read instead.
        PlaceCase{"|<bodyx a=1><body text=red>", "<bodyx a=1>", false, QStringList{"text=red"}},
        // A tab-separated first BODY tag hides nothing after it from the scanner.
        PlaceCase{"|<body\ta=1><Body link=red>", "<body\ta=1>", false, QStringList{"link=red"}}));

} // namespace
